/*
 * Lays out a cell for each skin of a table and draws a random locked one with a slowing roulette.
 * Prepare fills carItemList, which the counts, the lookup and the roulette then read. RandomUnlock
 * runs over many frames, lights cells through OnSelect and OnCancel, and reports the winner only
 * if its Unlock succeeds.
 */
#include "skins/garage/SkinGroup.h"

#include <algorithm>

#include "course/pool/Spawner.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "skins/garage/CarItem.h"
#include "ui/sound/SoundManager.h"

namespace Orvik {

void SkinGroup::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    spawner = map.Map(spawner);
}

void SkinGroup::Prepare(const SkinTable& table, std::function<void(CarItem*)> onSelect) {
    carItemList.clear();
    groupType = table.groupType;
    // Keeps x and y, because the skin list has already placed the page, and resets depth, scale
    // and rotation.
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, 0});
    transform()->SetLocalScale({1, 1, 1});
    transform()->SetLocalRotation(engine::Quaternion::identity());
    Spawner* s = spawner.get();
    if (!s) return;
    // Rounds up so that a part-filled row counts: 7 skins in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (table.SkinCount() + columns - 1) / std::max(columns, 1);
    for (int i = 0; i < table.SkinCount(); ++i) {
        engine::Transform* t = s->Pop();
        auto* item = t ? t->gameObject()->GetComponent<CarItem>() : nullptr;
        // A skin without a cell leaves its place empty, since positions follow i and not the
        // number of cells made.
        if (!item) continue;
        // Rows from the top, centred on the page.
        const int col = i % columns, row = i / columns;
        // With 3 columns 320 apart, x is -320, 0 or 320; with 3 rows 250 apart, y is 250, 0 or
        // -250.
        if (auto* rect = engine::RectTransform::Of(t->gameObject()))
            rect->SetAnchoredPosition({(static_cast<float>(col) - (columns - 1) * 0.5f) * cellStep.x,
                                       ((rows - 1) * 0.5f - static_cast<float>(row)) * cellStep.y});
        item->Prepare(table.skinList[static_cast<size_t>(i)], table.groupType, onSelect);
        carItemList.emplace_back(item);
    }
}

bool SkinGroup::CanRandomUnlock() const {
    for (const auto& ref : carItemList)
        if (CarItem* item = ref.get(); item && !item->IsUnlocked()) return true;
    return false;
}

int SkinGroup::GetTotalUnlockedAmount() const {
    int n = 0;
    for (const auto& ref : carItemList)
        if (CarItem* item = ref.get(); item && item->IsUnlocked()) ++n;
    return n;
}

// Counts the cells Prepare made, which can be fewer than the table's skins.
int SkinGroup::GetTotalItemAmount() const {
    return static_cast<int>(carItemList.size());
}

CarItem* SkinGroup::GetCarItem(int skinId) const {
    for (const auto& ref : carItemList)
        if (CarItem* item = ref.get(); item && item->MySkinInfo() && item->MySkinInfo()->id == skinId)
            return item;
    return nullptr;
}

// With 20 flashes, 0 to 7 hold 4 frames, 8 to 11 hold 5, 12 to 15 hold 6 and 16 to 19 hold 9,
// which is 112 frames in all.
int SkinGroup::HoldFrames(int i, int flashes) {
    const float x = static_cast<float>(i) / static_cast<float>(flashes);
    if (x < 0.4f) return 4;
    if (x < 0.6f) return 5;
    if (x < 0.8f) return 6;
    return 9;
}

void SkinGroup::Tick(int i) {
    if (!tickSound) return;
    // The ticks climb the scale as the roulette slows.
    if (SoundManager* sound = SoundManager::Instance())
        sound->Play(SoundType::SE, tickSound, SoundManager::Space::TwoD, std::min(i / 3, 6), 0.6f);
}

engine::Routine SkinGroup::RandomUnlock(std::function<void(CarItem*)> onSuccess) {
    // These plain pointers are kept across the waits below, so the page's cells must stay alive
    // until the roulette ends.
    std::vector<CarItem*> locked;
    for (const auto& ref : carItemList)
        if (CarItem* item = ref.get(); item && !item->IsUnlocked()) locked.push_back(item);
    const int n = static_cast<int>(locked.size());
    // With nothing locked the routine ends without calling onSuccess.
    if (n == 0) co_return;
    const int flashes = engine::Random::Range(18, 21);
    co_await engine::NextFrame();
    // A Fisher-Yates shuffle from the back. Range leaves out its upper bound, so i + 1 lets an
    // entry stay where it is.
    auto shuffle = [&locked] {
        for (int i = static_cast<int>(locked.size()) - 1; i > 0; --i)
            std::swap(locked[static_cast<size_t>(i)],
                      locked[static_cast<size_t>(engine::Random::Range(0, i + 1))]);
    };
    shuffle();
    CarItem* previous = nullptr;
    for (int i = 0; i < flashes; ++i) {
        if (previous) previous->OnCancel();
        const int k = i % n;
        locked[static_cast<size_t>(k)]->OnSelect();
        // Remembered by pointer, because the shuffle below can move the lit cell to another index.
        previous = locked[static_cast<size_t>(k)];
        // Each new round through the locked cells goes in a new order.
        if (k == 0 && i > 0) shuffle();
        Tick(i);
        co_await engine::Frames(HoldFrames(i, flashes));
    }
    if (previous) previous->OnCancel();
    // The winner is the next cell in turn after the last flash: 19 flashes over 5 cells give index
    // 4.
    CarItem* winner = locked[static_cast<size_t>(flashes % n)];
    winner->OnSelect();
    if (winner->Unlock() && onSuccess) onSuccess(winner);
}

}  // namespace Orvik
