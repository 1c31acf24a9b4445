#pragma once
// The garage list: a page per catalogue table in a paging view with its dots, the selected skin shown
// in the showroom with its colour buttons, the equip control, the paid random unlock's roulette and the
// new-colour reveal.

#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "skins/GroupType.h"
#include "skins/SkinTable.h"
#include "ui/parts/UiParts.h"

namespace engine {
class PagingScrollView;
class RectTransform;
}  // namespace engine

namespace Orvik {

class CarItem;
class ColorButtonSpawner;
class ImageParts;
class NewColorButton;
class ShowRoom;
class SkinGroup;
class Spawner;
class TabDot;
class UnlockRandomButton;

class SkinList : public UiParts {
  public:
    SkinList() = default;
    SkinList(const SkinList& other);

    void Prepare(const SkinInfo* info);
    void OnSelect(CarItem* item);
    bool UpdateCurrentSkin(CarItem* item);
    // The equip control: wears the selected skin in the colour picked.
    void OnDecide();
    void StartRandomUnlock();
    bool CanRandomUnlock() const;
    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;
    void ShowNewColor();
    void UnlockNewColorByAds();
    void OnUnlockNewColor(int colorId);
    void OnFinishSnap(int idx);
    void OnStartDrag() {}

    CarItem* CurrentSelectItem() const { return currentSelectItem.get(); }
    GroupType CurrentGroupType() const { return currentGroupType; }
    const std::vector<engine::Ref<SkinGroup>>& Groups() const { return groupList; }
    bool IsRandomUnlocking() const { return randomCor.IsRunning(); }
    // Every cell of every page, for turning their preview stages on and off with the garage.
    std::vector<CarItem*> AllItems() const;

    // Scene values.
    engine::Ref<Spawner> spawner;
    std::vector<const SkinTable*> tableList;
    engine::Ref<engine::RectTransform> frameTrans;
    engine::Ref<engine::PagingScrollView> pagingView;
    engine::Ref<ShowRoom> showRoom;
    engine::Ref<ImageParts> tapGuardWindow;
    engine::Ref<UnlockRandomButton> unlockRandomButton;
    engine::Ref<TabDot> tabDot;
    engine::Ref<ColorButtonSpawner> colorButtonSpawner;
    engine::Ref<NewColorButton> newColorButton;

    void OnCloned(const engine::CloneMap& map) override;

  private:
    engine::Routine RandomUnlockRoutine();
    SkinGroup* ShownGroup() const;

    engine::Ref<CarItem> currentSelectItem;
    GroupType currentGroupType = GroupType::Skin;
    std::vector<engine::Ref<SkinGroup>> groupList;
    engine::Coroutine randomCor;
};

}  // namespace Orvik
