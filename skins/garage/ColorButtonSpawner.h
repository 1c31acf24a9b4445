#pragma once
// The colour row of the garage: one button per colour of the selected skin, in a centred row, owned
// colours in full and the others darkened to 30 %. The colour picked is what the equip control saves.

#include <functional>
#include <optional>

#include "course/pool/Spawner.h"
#include "skins/SkinData.h"
#include "skins/SkinTable.h"

namespace Orvik {

class ColorChangeButton;

class ColorButtonSpawner : public Spawner {
  public:
    ColorButtonSpawner() = default;
    ColorButtonSpawner(const ColorButtonSpawner& other)
        : Spawner(other), buttonSpacing(other.buttonSpacing) {}

    void Prepare(std::function<void(int)> changeColorAction);
    void OnSelect(const SkinInfo& info, const std::optional<SkinSaveData>& skinSaveData);
    void HideButtons();
    void OnChangeColor(int colorId);
    void OnUnlockNewColor(const SkinInfo& info, const SkinSaveData& skinSaveData, int colorId);
    int CurrentColorId() const { return currentColorId; }
    // The buttons out now, in colour order.
    std::vector<ColorChangeButton*> Buttons() const;

    static constexpr float kLockedShade = 0.3f;
    // Scene value: distance between button centres.
    float buttonSpacing = 150;

  private:
    engine::Color ColorOf(const SkinInfo& info, int colorId, bool owned) const;

    int currentColorId = 0;
    std::function<void(int)> onChangeColorAction;
};

}  // namespace Orvik
