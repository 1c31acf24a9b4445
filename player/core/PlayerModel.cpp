/*
 * Hangs a copy of the chosen car template under the car object and keeps the pose that a revival
 * goes back to. Prepare hooks the model to the provider's events and builds the first body, while
 * Deactivate and OnFrameOut are called directly by the provider. SavePose and OnSubmerged write
 * prevPos and prevForward and Reactivate reads them, so whichever wrote last decides where the car
 * restarts. The worn skin also decides whether the brake lamps react at all.
 */
#include "player/core/PlayerModel.h"

#include <cmath>

#include "course/floors/BaseFloor.h"
#include "course/traffic/TailLight.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerCollider.h"
#include "player/core/PlayerProvider.h"
#include "player/core/PlayerTrace.h"
#include "skins/CarSkin.h"
#include "skins/SkinDataManager.h"

namespace Orvik {

using engine::Vector3;

// The copy constructor took over the source car's refs, so they pass through the clone map here.
// The body, skin and wreck box are not copied; a clone gets its own body in Prepare.
void PlayerModel::OnCloned(const engine::CloneMap& map) {
    for (auto& trace : traceList) trace = map.Map(trace);
    tailLight = map.Map(tailLight);
}

void PlayerModel::Prepare(PlayerProvider* owner) {
    provider = owner;
    provider->onActivateAction += [this] { Activate(); };
    provider->onBrakeAction += [this](float rate) { OnBrake(rate); };
    provider->onEndBrakeAction += [this](bool isMove) { OnEndBrake(isMove); };
    provider->onReactivateAction += [this] { Reactivate(); };
    provider->onSubmergedAction += [this] { OnSubmerged(); };
    // Hitting a wall picks the revival spot just as a fall does, on a cliff floor and not at the
    // wall.
    provider->onCrashedWallAction += [this] { OnSubmerged(); };
    UpdateModel(CurrentTemplate());
    // Gives a revival a valid pose even before anything has gone wrong.
    SavePose();
}

const engine::GameObject* PlayerModel::CurrentTemplate() const {
    // The skin manager only when the scene has one with a catalogue: a bare test car wears the plain model.
    SkinDataManager* skins = engine::GameObject::FindObjectOfType<SkinDataManager>();
    if (skins && !skins->skinTableList.empty())
        if (const engine::GameObject* skin = skins->GetCurrentSkin()) return skin;
    // Also reached when a catalogue exists but yields no current skin.
    return engine::Resources::Load(modelPath);
}

void PlayerModel::ChangeModel() {
    UpdateModel(CurrentTemplate());
    // The car's collider switches follow the new model's capsule.
    if (PlayerCollider* collider = provider ? provider->GetPlayerCollider() : nullptr) collider->Prepare();
}

void PlayerModel::Activate() {
    // Passing true switches off brake lamps still lit from an earlier stop.
    OnEndBrake(true);
    if (CarSkin* skin = currentCarSkin.get()) skin->Activate();
}

bool PlayerModel::ShowsTailLamp() const {
    // A model without a skin component is a plain car with the usual lamps.
    CarSkin* skin = currentCarSkin.get();
    return !skin || skin->IsShowTailLump();
}

void PlayerModel::OnBrake(float) {
    if (!ShowsTailLamp()) return;
    if (TailLight* lamp = tailLight.get()) lamp->UpdateState(true);
}

void PlayerModel::OnEndBrake(bool isMove) {
    // A car that came to rest keeps its brake lamps lit until it moves again.
    if (!isMove || !ShowsTailLamp()) return;
    if (TailLight* lamp = tailLight.get()) lamp->UpdateState(false);
}

engine::Transform* PlayerModel::MyModelTrans() const {
    engine::GameObject* m = model.get();
    return m ? m->transform() : nullptr;
}

void PlayerModel::UpdateModel(const engine::GameObject* modelTemplate) {
    if (engine::GameObject* old = model.get()) {
        // Out of the car at once: the old model is only gone at the end of the frame, and until then the
        // car's parts would still find its collider.
        old->transform()->SetParent(nullptr, false);
        old->SetActive(false);
        engine::Destroy(old);
    }
    // Cleared before the template check, so a missing template leaves both refs empty;
    // ShowsTailLamp then treats the car as a plain one.
    model = nullptr;
    currentCarSkin = nullptr;
    if (!modelTemplate) {
        engine::Debug::LogWarning("PlayerModel: no car model at " + modelPath);
        return;
    }
    engine::GameObject* m = engine::Instantiate(modelTemplate, transform());
    engine::Debug::Log("the car wears the model " + modelTemplate->name());
    m->SetName(Key);
    m->SetTag("Player");
    m->SetLayer(engine::LayerMask::NameToLayer("Player"));
    // Cancels whatever local pose the template carried, so the body sits exactly on the car's
    // origin.
    m->transform()->SetLocalScale({1, 1, 1});
    m->transform()->SetLocalPosition({0, 0, 0});
    m->transform()->SetLocalRotation(engine::Quaternion::identity());
    // The driving capsule is added by code to each new body, which is why ChangeModel has
    // PlayerCollider prepare again after a swap.
    auto* capsule = m->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetHeight(1.75f);
    capsule->SetRadius(0.5f);
    capsule->SetCenter({0, 0.5f, 0});
    model = m;
    CarSkin* skin = m->GetComponent<CarSkin>();
    currentCarSkin = skin;
    // Without a skin component the traces and the lamp keep the settings of the body worn before.
    if (!skin) return;
    for (auto& ref : traceList)
        if (PlayerTrace* trace = ref.get()) {
            trace->UpdateLineWidth(skin->TraceTrailWidth());
            trace->UpdateDistance(skin->DistanceOfTire());
        }
    // A skin without lamps must switch them off here: OnBrake and OnEndBrake both return early for
    // it, so a lamp lit under the previous skin would stay lit.
    if (TailLight* lamp = tailLight.get()) {
        if (skin->IsShowTailLump())
            lamp->UpdatePosition(skin->TailLumpPos());
        else
            lamp->UpdateState(false);
    }
}

// Called by the provider with the speed rate from before the stop. An opponent means a collision:
// the pose is saved on the spot and the body may turn. Without one, the pose already chosen by
// OnSubmerged or OnFrameOut must survive, so the method returns before SavePose.
void PlayerModel::Deactivate(MapObject* opp, float speedRate) {
    if (CarSkin* skin = currentCarSkin.get()) skin->Deactivate();
    engine::GameObject* m = model.get();
    if (m) {
        // A wreck collider keeps the car on the road while its driving collider is off.
        if (engine::BoxCollider* old = boxCollider.get()) engine::Destroy(old);
        auto* box = m->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 0.5f, 1});
        box->SetCenter({0, 0.4f, 0});
        boxCollider = box;
    }
    if (!opp) return;
    SavePose();
    if (!m) return;
    const Vector3 d = opp->transform()->position() - transform()->position();
    // Angle of the opponent around the car, measured from the world x axis. An offset of x 2, z 1
    // gives about 27 degrees and falls in the first case; x 0, z 5 gives 90, straight along z, and
    // turns nothing.
    const float a = std::atan2(d.z, d.x) * engine::Mathf::Rad2Deg;
    const float s = d.z >= 0 ? -1.0f : 1.0f;
    // Scales the turn by how far the opponent faces along x, so one heading purely along z leaves
    // the body straight.
    const float fx = opp->transform()->forward().x;
    if (a > -60 && a < 60)
        m->transform()->Rotate(Vector3(0, -1, 0) * fx * 10.0f * (1 - speedRate) * s, engine::Space::Self);
    else if (std::fabs(a) > 120)
        m->transform()->Rotate(Vector3(0, 1, 0) * fx * 10.0f * (1 - s * speedRate), engine::Space::Self);
}

// Prefers the rigidbody's position, matching Reactivate, which also writes through the rigidbody
// when there is one.
void PlayerModel::SavePose() {
    auto* rb = GetComponent<engine::Rigidbody>();
    prevPos = rb ? rb->position() : transform()->position();
    prevForward = transform()->forward();
}

void PlayerModel::Reactivate() {
    if (engine::BoxCollider* old = boxCollider.get()) engine::Destroy(old);
    boxCollider = nullptr;
    // Lifts the car slightly above the stored spot before it is placed.
    prevPos.y += 0.1f;
    const engine::Quaternion heading = engine::Quaternion::LookRotation(prevForward);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetPosition(prevPos);
        rb->SetRotation(heading);
    } else {
        transform()->SetPositionAndRotation(prevPos, heading);
    }
    // Undoes the turn that Deactivate gave the body; the car object itself was not turned by it.
    if (engine::Transform* t = MyModelTrans()) {
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(engine::Quaternion::identity());
    }
    // The camera goes back behind the car only now that the car stands where it restarts.
    if (provider) provider->OnRevivalPose();
}

// Walks ahead from the current floor, which counts itself if it is a cliff. If the chain ends
// without one, canRevive turns false and the stored pose stays as it was.
void PlayerModel::OnSubmerged() {
    BaseFloor* floor = provider ? provider->CurrentFloor() : nullptr;
    while (floor && floor->MySpawnerType() != SpawnerType::Cliff) floor = floor->NextFloor();
    canRevive = floor != nullptr;
    if (!floor) return;
    prevPos = floor->MyWorldPos();
    prevForward = floor->Forward();
}

// Must run before the provider's Deactivate, which passes no opponent here and therefore saves no
// pose.
void PlayerModel::OnFrameOut() {
    SavePose();
}

}  // namespace Orvik
