#pragma once
// The in-run level bar: the current level's number on the left, the next one's on the right, and a bar
// between them that grows with the course's progress.
//
// It follows the level manager's progress by itself: whenever the stored progress changes it grows the
// bar to it over 0.25 s, so the course never has to know the interface.

#include "ui/gauges/GaugeBlock.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class LevelManager;

class LevelGauge : public ImageParts {
  public:
    static constexpr float kProgressDuration = 0.25f;

    // The level numbers, an empty bar and the colours.
    void Init();
    void UpdateColor();
    void ChangeGaugeColor(engine::Color color);
    void ChangeShadowColor(engine::Color color);
    // Scales the bar to the rate (clamped to 0..1) along its scale curve; nothing when already there.
    void UpdateProgressBar(float idealRate, float duration);
    // The block colour and the shadow 0.3 darker.
    void UpdateGaugeColor(engine::Color color);

    void OnActivate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<GaugeBlock> gaugeBlock;
    engine::Ref<GaugeBlock> currentLevelBlock;
    engine::Ref<GaugeBlock> nextLevelBlock;
    // The colours used when the scene has no environment; the environment's replace them.
    engine::Color gaugeColor = engine::Color::Hex(0x4FC3F7);
    engine::Color gaugeTextColor = engine::Color::white();

  protected:
    void LateUpdate() override;

  private:
    engine::Ref<LevelManager> levels;
    float shownProgress = 0;
};

}  // namespace Orvik
