#pragma once
// The settings button of the title: a tap unfolds a column of icons (sound, vibration) and the language
// buttons in a window, and the next tap folds them away again.

#include <vector>

#include "ui/parts/IconParts.h"

namespace Orvik {

class SettingIcon : public IconParts {
  public:
    void OnClick() override;
    void ChangeMode();
    void Show() override;
    void Hide() override;
    void OnActivate() override;
    bool IsShown() const { return isShown; }

    // Takes the widgets under the two parents again (the scene calls it once the parents are set).
    void CollectIcons();
    const std::vector<engine::Ref<UiParts>>& IconList() const { return iconList; }
    const std::vector<engine::Ref<UiParts>>& IconList2() const { return iconList2; }

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<engine::Transform> iconListParent;
    engine::Ref<engine::Transform> languageParent;
    engine::Ref<ImageParts> window;

  protected:
    void Awake() override;

  private:
    void HideIcons();

    std::vector<engine::Ref<UiParts>> iconList;
    std::vector<engine::Ref<UiParts>> iconList2;
    bool isShown = false;
};

}  // namespace Orvik
