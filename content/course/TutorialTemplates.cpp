/*
 * Assembles the two lesson floors and registers their builder functions under resource paths. The
 * start floor carries three trigger boxes that refer to one another: the time stop holds the road
 * and the sign's spot, and the cover holds the time stop, so they are built in the order sign,
 * stop, cover. Along the course they begin in another order: cover, sign, stop.
 */
#include "content/course/TutorialTemplates.h"

#include "content/course/TemplateParts.h"
#include "content/traffic/TrafficTemplates.h"
#include "content/ui/UiArt.h"
#include "course/floors/AirSpace.h"
#include "course/roads/TutorialStop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/tutorial/PrevCover.h"
#include "ui/tutorial/TutorialSpot.h"
#include "ui/tutorial/TutorialTimeStop.h"

namespace content {

using engine::GameObject;
using engine::Vector3;

namespace {

// The centre goes on the object's transform and not on the collider, so children put under it,
// such as the sign's pictures, are measured from the middle of the box.
GameObject* Trigger(GameObject* parent, const char* name, Vector3 center, Vector3 size) {
    GameObject* go = TemplateChild(parent, name);
    go->transform()->SetLocalPosition(center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    return go;
}

// A picture lying on the road, read from above.
engine::SpriteRenderer* Painted(GameObject* sign, const char* name, std::shared_ptr<engine::Sprite> sprite,
                                Vector3 at, float size) {
    GameObject* go = TemplateChild(sign, name);
    go->transform()->SetLocalPosition(at);
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
    go->transform()->SetLocalScale({size, size, size});
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    return r;
}

GameObject* BuildTutorialStart() {
    GameObject* root = GameObject::CreateTemplate("TutorialStart");
    auto* road = root->AddComponent<Orvik::TutorialStop>();
    road->sideType = Orvik::SideType::Road;
    TrafficTemplates::BuildFloorTile("TutorialStart", road, root);

    // The sign: the finger on the screen (0 and 2) and the finger lifted (1 and 3), flashing in turn.
    GameObject* sign = Trigger(root, "TutorialSpot", {0, 1, TutorialTemplates::kSignAt - 1.0f}, {4, 2, 6});
    auto* spot = sign->AddComponent<Orvik::TutorialSpot>();
    // The parent sits at height 1, so -0.98 here is 0.02 above the floor's origin. The ring and
    // the circle get 0.01 more, which keeps them above the finger pictures they may overlap.
    const float y = 0.02f - 1.0f;  // on the road, below the trigger's centre
    // The position in imageList decides which pictures flash together, so these four calls must
    // keep their order.
    spot->imageList.emplace_back(Painted(sign, "Press", UiArt::Tap(), {0, y, 1.0f}, 1.6f));
    spot->imageList.emplace_back(Painted(sign, "Lifted", UiArt::Tap(), {0, y, 1.6f}, 1.6f));
    spot->imageList.emplace_back(Painted(sign, "PressRing", UiArt::Ring(), {0, y + 0.01f, 0.6f}, 1.2f));
    spot->imageList.emplace_back(Painted(sign, "LiftedMark", UiArt::Circle(), {0, y + 0.01f, 0.0f}, 0.4f));

    // A thin box, from z = -8.8 to -8.2.
    GameObject* stop = Trigger(root, "TutorialTimeStop", {0, 1, TutorialTemplates::kStopAt}, {4, 2, 0.6f});
    auto* timeStop = stop->AddComponent<Orvik::TutorialTimeStop>();
    timeStop->myRoad = road;
    timeStop->spot = spot;
    timeStop->canUse = true;

    // The length is -9 - (-17) = 8 and the centre -17 + 4 = -13, so the box covers exactly
    // kCoverFrom to kCoverTo. It ends 0.2 before the time stop's box begins; moving one constant
    // means checking the other.
    const float coverLength = TutorialTemplates::kCoverTo - TutorialTemplates::kCoverFrom;
    GameObject* cover = Trigger(root, "PrevCover", {0, 1, TutorialTemplates::kCoverFrom + coverLength * 0.5f},
                                {4, 2, coverLength});
    cover->AddComponent<Orvik::PrevCover>()->timerStop = timeStop;
    return root;
}

GameObject* BuildTutorialEnd() {
    GameObject* root = GameObject::CreateTemplate("TutorialEnd");
    auto* floor = root->AddComponent<Orvik::AirSpace>();
    floor->sideType = Orvik::SideType::Ground;
    TrafficTemplates::BuildFloorTile("TutorialEnd", floor, root);
    return root;
}

}  // namespace

void TutorialTemplates::Register() {
    engine::Resources::RegisterTemplate(TutorialStart, BuildTutorialStart);
    engine::Resources::RegisterTemplate(TutorialEnd, BuildTutorialEnd);
}

}  // namespace content
