/*
 * Turns a pick-up in the world into coin images that fly across the interface to the counter.
 * PlayAt projects the world point onto the screen, takes one image per coin from the inherited
 * pool and hands it to PlayAnimation, which chains two moves and the bump through completion
 * callbacks. Callers reach the live instance through Current, which Awake sets and OnDestroy
 * clears.
 */
#include "camera/effects/CoinCounterFlight.h"

#include <cmath>

#include "course/pool/Spawner.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Orvik {

namespace {
engine::Ref<CoinCounterFlight> current;
constexpr float kBump = 1.15f;
constexpr float kBumpSeconds = 0.12f;
}  // namespace

void CoinCounterFlight::OnCloned(const engine::CloneMap& map) {
    GetCoinEffect::OnCloned(map);
    counter = map.Map(counter);
}

CoinCounterFlight* CoinCounterFlight::Current() {
    return current.get();
}

void CoinCounterFlight::Awake() {
    GetCoinEffect::Awake();
    current = this;
}

void CoinCounterFlight::OnDestroy() {
    // A later instance may have taken the slot in its own Awake; clearing it unchecked would drop
    // that one.
    if (current.get() == this) current = nullptr;
}

void CoinCounterFlight::PlayAt(engine::Vector3 worldPos, int images) {
    engine::Camera* camera = engine::Camera::main();
    Spawner* pool = spawner.get();
    if (!camera || !pool || !gameObject()->activeInHierarchy()) return;
    const engine::Vector3 s = camera->WorldToScreenPoint(worldPos);
    if (s.z <= 0) return;
    auto* canvas = GetComponentInParent<engine::Canvas>();
    // With a scale factor of 2, pixel 800 becomes unit 400. Without a canvas or a positive factor,
    // pixels count as units, which also avoids a division by zero.
    const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    // Screen pixels from the bottom left, in the canvas's units, from the effect's centre there.
    const Vector2 start = Vector2(s.x, s.y) / scale;
    for (int i = 0; i < images; ++i) {
        engine::Transform* coin = pool->Pop();
        auto* image = coin ? coin->GetComponent<UiParts>() : nullptr;
        if (image) PlayAnimation(image, start);
    }
}

engine::Vector2 CoinCounterFlight::CounterPos() const {
    UiParts* target = counter.get();
    engine::RectTransform* rect = RectTrans();
    Vector2 local;
    if (!target || !target->RectTrans() || !rect ||
        !rect->WorldToLocal(target->RectTrans()->WorldCenter(), local))
        return Vector2::zero();
    return local;
}

void CoinCounterFlight::PlayAnimation(UiParts* target, Vector2 start) {
    // Spread around the start a golden angle apart: the game's random is left to the course.
    const float angle = static_cast<float>(popCount++) * 2.39996323f;
    // The first image leaves to the right, the next about 137.5 degrees round from it. popCount
    // carries on between calls, so quick pick-ups keep spreading.
    const Vector2 p = start + Vector2(std::cos(angle), std::sin(angle)) * popDistance;
    target->ChangeScale(Vector3::one());
    target->Activate();
    engine::Ref<UiParts> coin(target);
    engine::Ref<CoinCounterFlight> self(this);
    target->MovePosition(start, p, kPopSeconds, [coin, self, p] {
        if (!coin || !self) return;
        // Either object can be gone by the time a move ends, so each callback tests its Ref again.
        // The counter's place is read only now, so one that shifted during the pop is still met.
        coin->MovePosition(p, self->CounterPos(), kToCounterSeconds, [coin, self] {
            if (coin) coin->Deactivate();
            if (!self) return;
            if (UiParts* landed = self->counter.get())
                landed->ChangeScale(Vector3::one() * kBump, Vector3::one(), kBumpSeconds);
        });
    });
}

}  // namespace Orvik
