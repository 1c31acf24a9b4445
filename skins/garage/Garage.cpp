/*
 * Brings the garage up and down as one unit. Prepare hands the current car to the panel and the
 * showroom and ends hidden; Show and Hide then switch the root object, the preview stages and both
 * views together. The first Show also starts a single check for a colour won at start-up.
 */
#include "skins/garage/Garage.h"

#include "engine/core/GameObject.h"
#include "framework/game/ThisGameManager.h"
#include "skins/SkinDataManager.h"
#include "skins/garage/CarItem.h"
#include "skins/garage/GaragePanel.h"
#include "skins/garage/PreviewStage.h"
#include "skins/garage/ShowRoom.h"
#include "skins/garage/SkinList.h"

namespace Orvik {

void Garage::OnCloned(const engine::CloneMap& map) {
    garagePanel = map.Map(garagePanel);
    showRoom = map.Map(showRoom);
}

void Garage::Prepare() {
    SkinDataManager* skins = SkinDataManager::Instance();
    // Without a skin manager both views are still prepared, with a null entry.
    const SkinInfo* info = skins ? skins->GetCurrentSkinInfo() : nullptr;
    if (GaragePanel* panel = garagePanel.get()) panel->Prepare(info);
    if (ShowRoom* room = showRoom.get()) room->UpdateModel(info);
    // Hiding comes last so that stages the cells have built by now are switched off too.
    Hide();
}

void Garage::SetStagesActive(bool active) {
    if (ShowRoom* room = showRoom.get())
        if (auto* stage = room->GetComponentInParent<PreviewStage>()) stage->gameObject()->SetActive(active);
    GaragePanel* panel = garagePanel.get();
    // Cells that have not built a stage yet are passed over.
    if (SkinList* list = panel ? panel->skinList.get() : nullptr)
        for (CarItem* item : list->AllItems())
            if (PreviewStage* stage = item->Stage()) stage->gameObject()->SetActive(active);
}

void Garage::Show() {
    shown = true;
    // The root goes active before the views are shown and the coroutine starts; Hide undoes these
    // steps in reverse order.
    gameObject()->SetActive(true);
    SetStagesActive(true);
    if (GaragePanel* panel = garagePanel.get()) panel->Show();
    if (ShowRoom* room = showRoom.get()) room->Show();
    if (!startUpChecked) {
        // Set whether or not a colour was won, so later openings do not unlock it again.
        startUpChecked = true;
        startUpCor = StartCoroutine(UnlockColorWonAtStartUp());
    }
}

engine::Routine Garage::UnlockColorWonAtStartUp() {
    // Gives the game manager time to note the win, which it does only after opening the garage.
    co_await engine::NextFrame();
    ThisGameManager* manager = ThisGameManager::Instance();
    if (!manager || !manager->ColorUnlockedAtStartUp()) co_return;
    GaragePanel* panel = garagePanel.get();
    if (SkinList* list = panel ? panel->skinList.get() : nullptr) list->UnlockNewColorByAds();
}

void Garage::Hide() {
    shown = false;
    if (ShowRoom* room = showRoom.get()) room->Hide();
    if (GaragePanel* panel = garagePanel.get()) panel->Hide();
    SetStagesActive(false);
    gameObject()->SetActive(false);
}

}  // namespace Orvik
