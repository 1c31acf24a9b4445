/*
 * Runs one pooled coin from joining a group to being collected. Activation sizes it by kind, each
 * frame spins it, and it may follow an obstacle through the tracker meanwhile. A rider's touch
 * sets off the effects, the group's count, the sound and the payout, then retires the coin.
 */
#include "course/coins/Coin.h"

#include "camera/effects/BaseEffect.h"
#include "camera/effects/CoinCounterFlight.h"
#include "course/coins/CoinSpawner.h"
#include "course/pool/ObjectPutter.h"
#include "course/tables/ICourseRider.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "progress/MoneyManager.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

void Coin::Activate(CoinSpawner* spawner, Type type) {
    mySpawner = spawner;
    myType = type;
    // Comes after the two fields are set, because OnActivate reads myType to choose the scale.
    Activate();
}

void Coin::OnActivate() {
    SetMyScale(myType == Type::Big ? Vector3{1, 0.8f, 1} : Vector3{0.5f, 0.5f, 0.5f});
}

void Coin::OnDeactivate() {
    // A pooled coin must not keep following the obstacle from its last use.
    StopTrack();
}

void Coin::Update() {
    transform()->Rotate({0, rollSpeed * engine::Time::deltaTime(), 0}, engine::Space::World);
}

void Coin::StartTrack(const engine::Transform* target, Vector3 diffDistance) {
    // Offset and target are in place before the tracking starts.
    targetTracker.UpdateBasePos(diffDistance);
    targetTracker.UpdateTarget(target);
    targetTracker.UpdateIsTrack(true);
    targetTracker.StartTrack(this);
}

void Coin::StopTrack() {
    targetTracker.StopTrack();
}

void Coin::OnTriggerEnter(engine::Collider* other) {
    if (!other || !other->CompareTag("Player")) return;
    ICourseRider* rider = other->GetComponentInParent<ICourseRider>();
    // A rider in the Ignore state passes through and the coin stays up.
    if (!rider || rider->RiderState() == ICourseRider::State::Ignore) return;
    const bool big = myType == Type::Big;
    if (ObjectPutter* putter = ObjectPutter::Instance()) {
        engine::Transform* node =
            putter->PutObject(big ? SpawnerType::BigCoinEffect : SpawnerType::CoinEffect);
        if (auto* effect = node ? node->GetComponent<BaseEffect>() : nullptr)
            effect->PlayEffect(MyWorldPos());
    }
    if (CoinCounterFlight* flight = CoinCounterFlight::Current())
        flight->PlayAt(MyWorldPos(),
                       big ? CoinCounterFlight::kBigCoinImages : CoinCounterFlight::kCoinImages);
    if (CoinSpawner* group = mySpawner) group->OnCollect(rider);
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::SE, big ? getBigSE : getSE, SoundManager::Space::TwoD, 0, kVolume);
    MoneyManager::Instance()->EarnOnView(big ? kBigCoinValue : kCoinValue);
    // Last, since the steps above still use the coin's position and group.
    Deactivate();
}

}  // namespace Orvik
