/*
 * PlayEffect takes up to kCoinCount coins from the spawner and sends each from this element's
 * position to a random point nearby. Chained MovePosition callbacks then hold and deactivate each
 * coin, so no list of them is kept.
 */
#include "camera/effects/GetCoinEffect.h"

#include "course/pool/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace Orvik {

void GetCoinEffect::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    spawner = map.Map(spawner);
}

void GetCoinEffect::Awake() {
    UiParts::Awake();
    spawner = GetComponent<Spawner>();
}

void GetCoinEffect::PlayEffect() {
    Spawner* pool = spawner.get();
    if (!pool) return;
    for (int i = 0; i < kCoinCount; ++i) {
        engine::Transform* coin = pool->Pop();
        auto* image = coin ? coin->GetComponent<UiParts>() : nullptr;
        if (image) PlayAnimation(image, MyAnchoredPos());
    }
}

void GetCoinEffect::PlayAnimation(UiParts* target, Vector2 start) {
    // With start (100, 50), circleDistance 80 and a random (0.5, -0.25), the coin lands at (140,
    // 30).
    const Vector2 p = start + engine::Random::insideUnitCircle() * circleDistance;
    target->ChangeScale(Vector3::one());
    Fly(target, start, p);
}

void GetCoinEffect::Fly(UiParts* target, Vector2 from, Vector2 to) {
    target->Activate();
    engine::Ref<UiParts> coin(target);
    target->MovePosition(from, to, kFlySeconds, [coin, to] {
        if (!coin) return;
        // A move from a point to itself serves as the hold timer.
        coin->MovePosition(to, to, kHoldSeconds, [coin] {
            if (coin) coin->Deactivate();
        });
    });
}

}  // namespace Orvik
