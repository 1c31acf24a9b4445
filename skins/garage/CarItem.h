#pragma once
// One cell of the garage list: the skin's car posed in its base colour, framed as owned, locked or
// selected. Tapping an owned cell selects it; a locked one does not react.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "skins/GroupType.h"
#include "skins/SkinData.h"
#include "skins/SkinTable.h"
#include "ui/parts/ButtonParts.h"

namespace engine {
class Sprite;
}

namespace Orvik {

class PreviewStage;

class CarItem : public ButtonParts {
  public:
    CarItem() = default;
    CarItem(const CarItem& other);

    void Prepare(const SkinInfo& skinInfo, GroupType type, std::function<void(CarItem*)> onSelect);
    void ShowSkin();
    void UpdateState();
    void OnClick() override;
    void OnCancel();
    void OnSelect();
    // False when owned already or refused; else owned, selected and made to swell.
    bool Unlock();
    // The colour owned now, −1 when every colour was owned, −2 when the unlock was refused.
    int UnlockNewColor();
    void PlayAnimation() override;

    GroupType MyGroupType() const { return myGroupType; }
    const SkinInfo* MySkinInfo() const { return mySkinInfo; }
    const std::optional<SkinSaveData>& MySkinSaveData() const { return mySkinSaveData; }
    bool IsUnlocked() const { return isUnlocked; }
    bool IsSelected() const { return isSelected; }
    const std::string& MyKey() const { return myKey; }
    engine::GameObject* PreviewModel() const { return targetSkinTrans.get(); }
    PreviewStage* Stage() const { return stage.get(); }

    // Scene values: the frame for each state (the cell's image), and the image showing the car.
    std::shared_ptr<engine::Sprite> selectedSign, unlockedSign, lockedSign;
    Color selectedColor = Color::white(), unlockedColor = Color::white(), lockedColor = Color::white();
    engine::Ref<ImageParts> previewImage;
    engine::Ref<UiParts> lockIcon;
    // Where the cells' stages stand, one every `stageSpacing` along x by skin id.
    engine::Vector3 stageOrigin{0, -600, 0};
    float stageSpacing = 20;
    int stageTextureSize = 192;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void OnDestroy() override;

  private:
    void Frame(const std::shared_ptr<engine::Sprite>& sign, Color color);
    void EnsureStage();

    GroupType myGroupType = GroupType::Skin;
    const SkinInfo* mySkinInfo = nullptr;
    std::optional<SkinSaveData> mySkinSaveData;
    bool isUnlocked = false;
    bool isSelected = false;
    std::string myKey;
    std::function<void(CarItem*)> onSelectAction;
    engine::Ref<PreviewStage> stage;
    engine::Ref<engine::GameObject> targetSkinTrans;
};

}  // namespace Orvik
