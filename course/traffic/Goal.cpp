/*
 * Ends the run when the rider crosses: the trigger goes off, progress is reported, the level is
 * cleared and confetti starts. The rider is reached through the course builder beside the stage
 * manager, and a crossing counts only while it is operational. The model and paper spawner found
 * in Awake may be absent; without the spawner no confetti appears.
 */
#include "course/traffic/Goal.h"

#include "course/floors/StageCreater.h"
#include "course/pool/Spawner.h"
#include "course/tables/StageManager.h"
#include "course/traffic/GoalModel.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "framework/game/GameManager.h"

namespace Orvik {

using engine::Vector3;

void Goal::Awake() {
    BaseFloor::Awake();
    mapModel = GetComponentInChildren<GoalModel>(true);
    paperSpawner = GetComponentInChildren<Spawner>(true);
}

void Goal::Place(const LevelTable::Floor& floorInfo) {
    BaseFloor::Place(floorInfo);
    // The scale follows the road: a width of 20 gives 2 in x and 1.5 in z.
    if (mapModel) mapModel->UpdateScale({roadWidth * 0.1f, 1, roadWidth * 0.075f});
    // The small lift is added to the position left by the base placing, so it must come after it.
    transform()->SetPosition(transform()->position() + Vector3::up() * 0.03f);
}

void Goal::OnActivate() {
    // A goal taken again from the pool can be crossed again.
    if (mapModel) mapModel->UpdateCollisionEnable(true);
}

void Goal::OnHittedEnter(engine::Transform* /*other*/) {
    StageManager* stage = StageManager::Instance();
    auto* creater = stage ? stage->GetComponent<StageCreater>() : nullptr;
    ICourseRider* car = creater ? creater->PlayerProvider() : nullptr;
    if (!car || car->RiderState() != ICourseRider::State::Operational) return;
    // Switched off first, so the trigger's stay messages of this step cannot clear the level twice.
    if (mapModel) mapModel->UpdateCollisionEnable(false);
    stage->UpdateCurrentProgress(floorId);
    if (GameManager* manager = GameManager::Instance()) manager->LevelClear();
    // A shower still running is stopped first, so two never overlap.
    if (confettiCor.IsRunning()) StopCoroutine(confettiCor);
    confettiCor = StartCoroutine(Confetti());
}

void Goal::PlayPaper(Vector3 at) {
    if (!paperSpawner) return;
    engine::Transform* node = paperSpawner->Spawn();
    if (!node) return;
    // The node is moved before it emits, so the particles start at the requested place.
    node->SetPosition(at);
    if (auto* effect = node->gameObject()->GetComponentInChildren<engine::ParticleSystem>()) effect->Emit(15);
}

// Six bursts of 15 particles, 0.1 seconds apart: left edge then right edge, at 0, 6 and 12 units
// along the world's forward axis. On a road 10 wide the edges lie 5 from the centre.
engine::Routine Goal::Confetti() {
    const float half = roadWidth * 0.5f;
    for (int i = 0; i < 3; ++i) {
        const Vector3 centre = transform()->position() + Vector3::forward() * 6.0f * static_cast<float>(i);
        PlayPaper(centre + Vector3::left() * half);
        co_await engine::Wait(0.1f);
        PlayPaper(centre + Vector3::right() * half);
        co_await engine::Wait(0.1f);
    }
}

}  // namespace Orvik
