/*
 * PlayEffect moves the barrier, starts its particles, enables the collider and starts the timed
 * routine that ends both. The collider's enabled state doubles as the guarding flag that
 * OnTriggerEnter checks.
 */
#include "camera/effects/BarrierEffect.h"

#include "course/environment/MapModel.h"
#include "course/traffic/Obstacle.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Orvik {

void BarrierEffect::Awake() {
    BaseEffect::Awake();
    myColl = GetComponent<engine::Collider>();
    if (myColl) myColl->SetEnabled(false);
    Stop();
}

bool BarrierEffect::IsGuarding() const {
    return myColl && myColl->enabled();
}

void BarrierEffect::PlayEffect(Vector3 pos) {
    transform()->SetPosition(pos);
    Play();
    if (myColl) myColl->SetEnabled(true);
    // Left running, the earlier wait would cut the new show short.
    if (cor.IsRunning()) StopCoroutine(cor);
    if (gameObject()->activeInHierarchy()) cor = StartCoroutine(ShowFor());
}

engine::Routine BarrierEffect::ShowFor() {
    co_await engine::Wait(kShowSeconds);
    Stop();
    if (myColl) myColl->SetEnabled(false);
}

void BarrierEffect::OnTriggerEnter(engine::Collider* other) {
    if (!IsGuarding() || !other || !other->CompareTag("Obstacle")) return;
    // The tag alone is not enough: the collider's MapModel must also lead to an Obstacle.
    auto* model = other->GetComponent<MapModel>();
    if (auto* obstacle = model ? dynamic_cast<Obstacle*>(model->MapObj()) : nullptr)
        obstacle->OnCrashBarrier(transform()->position());
}

}  // namespace Orvik
