/*
 * Draws the level gauge: the current and next level numbers, and between-level progress as the
 * horizontal scale of one block. Activation sets numbers, bar and colours at once through Init,
 * and LateUpdate then animates the bar whenever the level manager's progress changes.
 * shownProgress links the two by holding the last amount the bar was sent to.
 */
#include "ui/gauges/LevelGauge.h"

#include <string>

#include "course/environment/EnvironmentManager.h"
#include "engine/core/GameObject.h"
#include "progress/LevelManager.h"

namespace Orvik {

// Points the copy at its own blocks instead of the original's. With levels cleared, LateUpdate
// does nothing until Init finds the manager again.
void LevelGauge::OnCloned(const engine::CloneMap& map) {
    ImageParts::OnCloned(map);
    gaugeBlock = map.Map(gaugeBlock);
    currentLevelBlock = map.Map(currentLevelBlock);
    nextLevelBlock = map.Map(nextLevelBlock);
    levels = nullptr;
}

void LevelGauge::OnActivate() {
    ImageParts::OnActivate();
    Init();
}

void LevelGauge::Init() {
    levels = LevelManager::Instance();
    // Without a level manager the gauge shows 1 and 2 over an empty bar.
    const int current = levels ? levels->CurrentLevel() : 0;
    const int next = levels ? levels->NextLevel() : 1;
    if (currentLevelBlock) currentLevelBlock->UpdateText(std::to_string(current + 1));
    if (nextLevelBlock) nextLevelBlock->UpdateText(std::to_string(next + 1));
    // Empties the bar first, so a reused gauge does not keep its old length when the progress is
    // 0.
    if (gaugeBlock) gaugeBlock->ChangeScale(Vector3{0, 1, 1});
    shownProgress = levels ? levels->ProgressRate() : 0.0f;
    if (shownProgress > 0) UpdateProgressBar(shownProgress, 0);
    UpdateColor();
}

void LevelGauge::UpdateColor() {
    // The level's world sets the colours; a scene without one keeps the scene's.
    if (const EnvironmentManager* world = engine::GameObject::FindObjectOfType<EnvironmentManager>()) {
        if (const Environment* env = world->MyEnvironment()) {
            gaugeColor = env->levelGaugeColor;
            gaugeTextColor = env->levelGaugeTextColor;
        }
    }
    UpdateGaugeColor(gaugeColor);
    for (GaugeBlock* b : {currentLevelBlock.get(), nextLevelBlock.get()})
        if (b) b->ChangeTextColor(gaugeTextColor);
}

void LevelGauge::UpdateGaugeColor(engine::Color color) {
    ChangeGaugeColor(color);
    // Takes 0.3 off red, green and blue and leaves alpha alone: a channel of 0.8 becomes 0.5.
    ChangeShadowColor(color - engine::Color(0.3f, 0.3f, 0.3f, 0));
}

void LevelGauge::ChangeGaugeColor(engine::Color color) {
    for (GaugeBlock* b : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()})
        if (b) b->ChangeColor(color);
}

void LevelGauge::ChangeShadowColor(engine::Color color) {
    for (GaugeBlock* b : {gaugeBlock.get(), currentLevelBlock.get(), nextLevelBlock.get()})
        if (b) b->ChangeShadowColor(color);
}

void LevelGauge::UpdateProgressBar(float idealRate, float duration) {
    if (!gaugeBlock) return;
    const float rate = engine::Mathf::Clamp01(idealRate);
    const Vector3 scale = gaugeBlock->LocalScale();
    // Already at this length, so no scaling is started.
    if (scale.x == rate) return;
    gaugeBlock->ChangeScale(scale, Vector3{rate, 1, 1}, duration);
}

void LevelGauge::LateUpdate() {
    if (!levels) return;
    const float progress = levels->ProgressRate();
    if (progress == shownProgress) return;
    // Records the target before the bar gets there. Otherwise the animation would start over on
    // every frame until it arrived.
    shownProgress = progress;
    UpdateProgressBar(progress, kProgressDuration);
}

}  // namespace Orvik
