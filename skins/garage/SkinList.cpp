/*
 * Ties the catalogue pages, the showroom, the colour buttons and the player's car to one selected
 * cell. Prepare makes the pages and connects the callbacks; a tap on a cell then runs through
 * OnSelect to UpdateCurrentSkin, which moves the highlight and refreshes the colour buttons, and
 * on to the showroom. Browsing changes only what is shown, and OnDecide is what puts the skin on
 * the car. The random unlock and the colour reveal run over time and finish by updating the same
 * selection or its buttons.
 */
#include "skins/garage/SkinList.h"

#include "course/pool/Spawner.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PagingScrollView.h"
#include "engine/ui/RectTransform.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "skins/SkinDataManager.h"
#include "skins/garage/CarItem.h"
#include "skins/garage/ColorButtonSpawner.h"
#include "skins/garage/NewColorButton.h"
#include "skins/garage/ShowRoom.h"
#include "skins/garage/SkinGroup.h"
#include "skins/garage/TabDot.h"
#include "skins/garage/UnlockRandomButton.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

// Copies the scene references and the tables but not the pages, the selection or a running
// roulette, so a clone needs its own Prepare.
SkinList::SkinList(const SkinList& other)
    : UiParts(other),
      spawner(other.spawner),
      tableList(other.tableList),
      frameTrans(other.frameTrans),
      pagingView(other.pagingView),
      showRoom(other.showRoom),
      tapGuardWindow(other.tapGuardWindow),
      unlockRandomButton(other.unlockRandomButton),
      tabDot(other.tabDot),
      colorButtonSpawner(other.colorButtonSpawner),
      newColorButton(other.newColorButton) {}

void SkinList::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    // The tables are left out of the mapping: they are catalogue data shared with the template,
    // not objects in the cloned tree.
    spawner = map.Map(spawner);
    frameTrans = map.Map(frameTrans);
    pagingView = map.Map(pagingView);
    showRoom = map.Map(showRoom);
    tapGuardWindow = map.Map(tapGuardWindow);
    unlockRandomButton = map.Map(unlockRandomButton);
    tabDot = map.Map(tabDot);
    colorButtonSpawner = map.Map(colorButtonSpawner);
    newColorButton = map.Map(newColorButton);
}

void SkinList::Prepare(const SkinInfo* info) {
    groupList.clear();
    Spawner* pages = spawner.get();
    // Page i is centred at pageWidth * (i + 0.5), so a width of 1000 puts the first two at 500 and
    // 1500. Without a frame the width is 0 and the pages all land at x 0.
    const float pageWidth = frameTrans ? frameTrans->rect().width : 0.0f;
    for (size_t i = 0; pages && i < tableList.size(); ++i) {
        engine::Transform* t = pages->Pop();
        auto* group = t ? t->gameObject()->GetComponent<SkinGroup>() : nullptr;
        if (!group || !tableList[i]) continue;
        // Pages side by side in the view's content row.
        if (auto* rect = engine::RectTransform::Of(t->gameObject()))
            rect->SetAnchoredPosition({pageWidth * (static_cast<float>(i) + 0.5f), 0});
        // The cells keep a callback that holds this list, so the list has to outlive their use.
        group->Prepare(*tableList[i], [this](CarItem* item) { OnSelect(item); });
        groupList.emplace_back(group);
    }
    if (engine::PagingScrollView* view = pagingView.get()) {
        view->SetPageCount(static_cast<int>(groupList.size()));
        // Jumping before the handlers are added keeps this first move from reaching OnFinishSnap
        // while the dots are not yet made.
        view->JumpToPage(0);
        view->onFinishSnap += [this](int idx) { OnFinishSnap(idx); };
        view->onStartDrag += [this] { OnStartDrag(); };
    }
    currentGroupType = GroupType::Skin;
    if (TabDot* dots = tabDot.get()) {
        dots->Prepare(static_cast<int>(groupList.size()));
        dots->UpdateState(0);
    }
    // Picking a colour changes only the showroom's model; the choice reaches the car when OnDecide
    // reads it from the buttons.
    if (ColorButtonSpawner* colors = colorButtonSpawner.get())
        colors->Prepare([this](int colorId) {
            if (ShowRoom* room = showRoom.get()) room->ChangeColor(colorId);
        });
    if (NewColorButton* offer = newColorButton.get()) offer->Deactivate();
    // The garage opens on the skin the car wears, on its page.
    if (!info) return;
    for (size_t page = 0; page < groupList.size(); ++page)
        if (SkinGroup* group = groupList[page].get())
            if (CarItem* item = group->GetCarItem(info->id)) {
                // Moves the highlight and the colour buttons without touching the showroom, unlike
                // OnSelect.
                UpdateCurrentSkin(item);
                if (engine::PagingScrollView* view = pagingView.get())
                    view->JumpToPage(static_cast<int>(page));
                // Called directly so that the group type and the dots match the page whether or
                // not the jump reports a snap.
                OnFinishSnap(static_cast<int>(page));
                return;
            }
}

std::vector<CarItem*> SkinList::AllItems() const {
    std::vector<CarItem*> out;
    for (const auto& g : groupList)
        if (SkinGroup* group = g.get())
            for (const auto& ref : group->CarItems())
                if (CarItem* item = ref.get()) out.push_back(item);
    return out;
}

void SkinList::OnFinishSnap(int idx) {
    // The page index is used as the group type, so the order of the pages must match the enum's
    // values.
    currentGroupType = static_cast<GroupType>(idx);
    if (TabDot* dots = tabDot.get()) dots->UpdateState(idx);
}

// Returns true only when the selection really changed, which tells OnSelect whether to rebuild the
// showroom's model.
bool SkinList::UpdateCurrentSkin(CarItem* item) {
    if (!item || !item->MySkinInfo()) return false;
    CarItem* current = currentSelectItem.get();
    // Compared by skin id, so tapping the selected skin again keeps the colour picked for it.
    if (current && current->MySkinInfo() && current->MySkinInfo()->id == item->MySkinInfo()->id) return false;
    // The old cell is released before the new one is lit, so the two are not highlighted together.
    if (current) current->OnCancel();
    currentSelectItem = item;
    item->OnSelect();
    if (ColorButtonSpawner* colors = colorButtonSpawner.get())
        colors->OnSelect(*item->MySkinInfo(), item->MySkinSaveData());
    if (NewColorButton* offer = newColorButton.get(); offer && item->MySkinSaveData())
        offer->UpdateState(*item->MySkinSaveData());
    return true;
}

void SkinList::OnSelect(CarItem* item) {
    if (UpdateCurrentSkin(item))
        if (ShowRoom* room = showRoom.get()) room->UpdateModel(item->MySkinInfo());
}

void SkinList::OnDecide() {
    CarItem* item = currentSelectItem.get();
    if (!item || !item->MySkinInfo()) return;
    const int colorId = colorButtonSpawner ? colorButtonSpawner->CurrentColorId() : 0;
    SkinDataManager* skins = SkinDataManager::Instance();
    // The choice is recorded first, and the car's model is changed only if the manager accepts it.
    // ChangeModel is given no skin, so it depends on this order.
    if (!skins || !skins->UpdateCurrentSkin({item->MyGroupType(), item->MySkinInfo()->id, colorId})) return;
    if (auto* car = engine::GameObject::FindObjectOfType<PlayerProvider>())
        if (PlayerModel* model = car->GetPlayerModel()) model->ChangeModel();
}

SkinGroup* SkinList::ShownGroup() const {
    // A negative index becomes a huge unsigned number, so the one comparison rejects both ends and
    // gives null.
    const size_t idx = static_cast<size_t>(currentGroupType);
    return idx < groupList.size() ? groupList[idx].get() : nullptr;
}

bool SkinList::CanRandomUnlock() const {
    // Looks at the page in view only: a fully owned page gives false even if another page still
    // has locked skins.
    SkinGroup* group = ShownGroup();
    return group && group->CanRandomUnlock();
}

int SkinList::GetTotalUnlockedAmount() const {
    int n = 0;
    for (const auto& g : groupList)
        if (SkinGroup* group = g.get()) n += group->GetTotalUnlockedAmount();
    return n;
}

int SkinList::GetTotalItemAmount() const {
    int n = 0;
    for (const auto& g : groupList)
        if (SkinGroup* group = g.get()) n += group->GetTotalItemAmount();
    return n;
}

void SkinList::StartRandomUnlock() {
    // A second start during a roulette is ignored, so two of them cannot light cells at the same
    // time.
    if (randomCor.IsRunning()) return;
    randomCor = StartCoroutine(RandomUnlockRoutine());
}

engine::Routine SkinList::RandomUnlockRoutine() {
    // The guard window stays up through the whole roulette, since the selection must not change
    // under it.
    if (ImageParts* guard = tapGuardWindow.get()) guard->Activate();
    // Clears the old highlight so that only the roulette's flashing cell is lit.
    if (CarItem* current = currentSelectItem.get()) current->OnCancel();
    if (SkinGroup* group = ShownGroup()) {
        // Waits for the roulette to finish; the callback runs inside it, before the guard comes
        // down, and only on a successful unlock.
        co_await group->RandomUnlock([this](CarItem* won) {
            // The won cell becomes the selection even if it shows the skin selected before.
            currentSelectItem = nullptr;
            if (const SkinInfo* info = won->MySkinInfo())
                engine::Debug::Log("the random unlock won " + info->name + " (skin " +
                                   std::to_string(info->id) + ")");
            UpdateCurrentSkin(won);
            // ShowNewSkin rather than UpdateModel, for the growing entrance and the praise.
            if (ShowRoom* room = showRoom.get()) room->ShowNewSkin(won->MySkinInfo());
        });
    }
    if (ImageParts* guard = tapGuardWindow.get()) guard->Deactivate();
    if (UnlockRandomButton* button = unlockRandomButton.get()) {
        button->OnPaid();
        button->UpdateState();
    }
}

void SkinList::ShowNewColor() {
    CarItem* item = currentSelectItem.get();
    if (!item) return;
    // The colour is unlocked on the cell before the reveal starts, so the spin delays only the
    // picture and the buttons. A negative result means there is nothing to reveal.
    const int k = item->UnlockNewColor();
    if (k < 0) return;
    // With a showroom the buttons are updated when the spin ends; without one they are updated at
    // once.
    if (ShowRoom* room = showRoom.get())
        room->ChangeNewColor(k, [this](int colorId) { OnUnlockNewColor(colorId); });
    else
        OnUnlockNewColor(k);
}

void SkinList::OnUnlockNewColor(int colorId) {
    // This can run about two seconds after ShowNewColor, so the selection and its record are
    // looked up and checked again.
    CarItem* item = currentSelectItem.get();
    if (!item || !item->MySkinInfo() || !item->MySkinSaveData()) return;
    if (ColorButtonSpawner* colors = colorButtonSpawner.get())
        colors->OnUnlockNewColor(*item->MySkinInfo(), *item->MySkinSaveData(), colorId);
}

void SkinList::UnlockNewColorByAds() {
    SkinDataManager* skins = SkinDataManager::Instance();
    const auto& record = skins ? skins->CurrentSkinSaveData() : std::nullopt;
    // The new colour is meant for the manager's current skin, which may not be the one being
    // browsed, so the selection moves there first. With no record it stays where it is.
    if (record)
        for (const auto& g : groupList)
            if (SkinGroup* group = g.get())
                if (CarItem* item = group->GetCarItem(record->skinId)) {
                    // Without this, UpdateCurrentSkin would return early on a matching id and
                    // leave the colour buttons as they were.
                    currentSelectItem = nullptr;
                    UpdateCurrentSkin(item);
                }
    ShowNewColor();
    if (NewColorButton* offer = newColorButton.get()) offer->Deactivate();
}

}  // namespace Orvik
