/*
 * Builds the car's body as a child of the car object and remembers the pose a revival returns to.
 * Prepare subscribes to the facade and loads the model, so it comes before the other calls. A
 * crash into traffic saves the current pose and turns just the body; a fall or a wall hit swaps
 * the saved pose for a cliff floor's. Reactivate then moves the whole car to that pose and
 * straightens the body.
 */
#include "player/core/PlayerModel.h"

#include <cmath>

#include "course/floors/BaseFloor.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerProvider.h"

namespace Orvik {

using engine::Vector3;

void PlayerModel::Prepare(PlayerProvider* owner) {
    provider = owner;
    provider->onReactivateAction += [this] { Reactivate(); };
    provider->onSubmergedAction += [this] { OnSubmerged(); };
    provider->onCrashedWallAction += [this] { OnSubmerged(); };
    UpdateModel(engine::Resources::Load(modelPath));
    SavePose();
}

engine::Transform* PlayerModel::MyModelTrans() const {
    engine::GameObject* m = model.get();
    return m ? m->transform() : nullptr;
}

void PlayerModel::UpdateModel(const engine::GameObject* modelTemplate) {
    if (engine::GameObject* old = model.get()) engine::Destroy(old);
    // Cleared before the template check, so a failed load leaves no reference to the destroyed
    // body.
    model = nullptr;
    if (!modelTemplate) {
        engine::Debug::LogWarning("PlayerModel: no car model at " + modelPath);
        return;
    }
    engine::GameObject* m = engine::Instantiate(modelTemplate, transform());
    m->SetName(Key);
    m->SetTag("Player");
    m->SetLayer(engine::LayerMask::NameToLayer("Player"));
    m->transform()->SetLocalScale({1, 1, 1});
    m->transform()->SetLocalPosition({0, 0, 0});
    m->transform()->SetLocalRotation(engine::Quaternion::identity());
    auto* capsule = m->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(2);
    capsule->SetHeight(1.75f);
    capsule->SetRadius(0.5f);
    capsule->SetCenter({0, 0.5f, 0});
    model = m;
}

void PlayerModel::Deactivate(MapObject* opp, float speedRate) {
    engine::GameObject* m = model.get();
    if (m) {
        // A wreck collider keeps the car on the road while its driving collider is off.
        if (engine::BoxCollider* old = boxCollider.get()) engine::Destroy(old);
        auto* box = m->AddComponent<engine::BoxCollider>();
        box->SetSize({1, 0.5f, 1});
        box->SetCenter({0, 0.4f, 0});
        boxCollider = box;
    }
    // Falls, wall hits and frame-outs pass no opponent: the pose their own handlers just stored
    // must survive, so nothing is saved or turned here.
    if (!opp) return;
    SavePose();
    if (!m) return;
    const Vector3 d = opp->transform()->position() - transform()->position();
    // Angle in world axes, measured from +x: an opponent at offset (1, 1) in x and z gives 45 and
    // can turn the body, one straight along z gives 90 and does not.
    const float a = std::atan2(d.z, d.x) * engine::Mathf::Rad2Deg;
    const float s = d.z >= 0 ? -1.0f : 1.0f;
    const float fx = opp->transform()->forward().x;
    if (a > -60 && a < 60)
        m->transform()->Rotate(Vector3(0, -1, 0) * fx * 10.0f * (1 - speedRate) * s, engine::Space::Self);
    else if (std::fabs(a) > 120)
        m->transform()->Rotate(Vector3(0, 1, 0) * fx * 10.0f * (1 - s * speedRate), engine::Space::Self);
}

void PlayerModel::SavePose() {
    auto* rb = GetComponent<engine::Rigidbody>();
    prevPos = rb ? rb->position() : transform()->position();
    prevForward = transform()->forward();
}

void PlayerModel::Reactivate() {
    // The facade's revival event also switches the driving collider back on, so the wreck box has
    // to go.
    if (engine::BoxCollider* old = boxCollider.get()) engine::Destroy(old);
    boxCollider = nullptr;
    prevPos.y += 0.1f;
    const engine::Quaternion heading = engine::Quaternion::LookRotation(prevForward);
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        rb->SetPosition(prevPos);
        rb->SetRotation(heading);
    } else {
        transform()->SetPositionAndRotation(prevPos, heading);
    }
    if (engine::Transform* t = MyModelTrans()) {
        t->SetLocalPosition({0, 0, 0});
        t->SetLocalRotation(engine::Quaternion::identity());
    }
}

void PlayerModel::OnSubmerged() {
    // The current floor counts too. When the chain ends without a cliff, the saved pose stays as
    // it was and canRevive turns false.
    BaseFloor* floor = provider ? provider->CurrentFloor() : nullptr;
    while (floor && floor->MySpawnerType() != SpawnerType::Cliff) floor = floor->NextFloor();
    canRevive = floor != nullptr;
    if (!floor) return;
    prevPos = floor->MyWorldPos();
    prevForward = floor->Forward();
}

void PlayerModel::OnFrameOut() {
    SavePose();
}

}  // namespace Orvik
