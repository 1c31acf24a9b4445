/*
 * Passes text and colours on to the block's image, shadow and number, skipping a part that is not
 * set.
 */
#include "ui/gauges/GaugeBlock.h"

namespace Orvik {

void GaugeBlock::Awake() {
    blockText = GetComponentInChildren<TextParts>(true);
    UiParts::Awake();
}

// Without the mapping, a copied block would go on recolouring the parts of the block it was copied
// from.
void GaugeBlock::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    blockImage = map.Map(blockImage);
    shadowImage = map.Map(shadowImage);
    blockText = map.Map(blockText);
}

void GaugeBlock::UpdateText(const std::string& str) {
    if (blockText) blockText->UpdateText(str);
}

void GaugeBlock::ChangeColor(engine::Color color) {
    if (blockImage) blockImage->ChangeColor(color);
}

void GaugeBlock::ChangeTextColor(engine::Color color) {
    if (blockText) blockText->ChangeTextColor(color);
}

void GaugeBlock::ChangeShadowColor(engine::Color color) {
    if (shadowImage) shadowImage->ChangeColor(color);
}

}  // namespace Orvik
