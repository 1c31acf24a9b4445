/*
 * Drives one garage cell. Prepare binds it to a catalogue entry and reads ownership, then ShowSkin
 * poses a copy of the car on the cell's own preview stage and UpdateState picks frame and tint.
 * OnSelect loads the colour record on first use, and UnlockNewColor depends on that record, so a
 * cell has to be selected before it can gain a colour. The entry is kept by pointer, so the skin
 * table must outlive the cell and its list must not be reallocated meanwhile.
 */
#include "skins/garage/CarItem.h"

#include "engine/core/GameObject.h"
#include "skins/CarSkin.h"
#include "skins/SkinDataManager.h"
#include "skins/garage/PreviewStage.h"

namespace Orvik {

// Copies the scene values only. The stage, the model, the save record and the select action stay
// empty, so a clone builds its own stage; with a shared one, destroying either cell would take the
// picture from the other.
CarItem::CarItem(const CarItem& other)
    : ButtonParts(other),
      selectedSign(other.selectedSign),
      unlockedSign(other.unlockedSign),
      lockedSign(other.lockedSign),
      selectedColor(other.selectedColor),
      unlockedColor(other.unlockedColor),
      lockedColor(other.lockedColor),
      previewImage(other.previewImage),
      lockIcon(other.lockIcon),
      stageOrigin(other.stageOrigin),
      stageSpacing(other.stageSpacing),
      stageTextureSize(other.stageTextureSize) {}

void CarItem::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    previewImage = map.Map(previewImage);
    lockIcon = map.Map(lockIcon);
}

void CarItem::OnDestroy() {
    // The stage is created without this cell as its parent, so the cell has to destroy it
    // explicitly.
    if (PreviewStage* s = stage.get()) engine::Destroy(s->gameObject());
}

void CarItem::Prepare(const SkinInfo& skinInfo, GroupType type, std::function<void(CarItem*)> onSelect) {
    mySkinInfo = &skinInfo;
    myGroupType = type;
    myKey = SkinDataManager::UnlockKey(type, skinInfo.name);
    isUnlocked = SkinDataManager::IsUnlocked(myKey, skinInfo.name);
    ChangeScale(Vector3(1, 1, 1));
    transform()->SetLocalRotation(engine::Quaternion::identity());
    Vector3 p = transform()->localPosition();
    transform()->SetLocalPosition({p.x, p.y, 0});
    ShowSkin();
    UpdateState();
    // Only the first callback is kept; later Prepare calls rebind the car but leave the action as
    // it was.
    if (!onSelectAction) onSelectAction = std::move(onSelect);
}

void CarItem::EnsureStage() {
    // A stage is built once per cell and reused by later ShowSkin calls. With the default origin
    // and spacing, id 3 stands at x = 60, y = -600, so ids have to differ for cars not to share a
    // spot.
    if (stage || !mySkinInfo) return;
    const Vector3 at = stageOrigin + Vector3(stageSpacing * static_cast<float>(mySkinInfo->id), 0, 0);
    // A three-quarter view from the front, the car filling the cell.
    PreviewStage* s =
        PreviewStage::Create("CarItemStage", at, stageTextureSize, {0, 2.9f, 6.4f}, {0, 0.45f, 0}, 26);
    stage = s;
    if (ImageParts* image = previewImage.get()) image->ChangeImage(s->Picture());
}

void CarItem::ShowSkin() {
    if (engine::GameObject* old = targetSkinTrans.get()) {
        // Detaching and switching off take the old car out of the picture at once, whenever the
        // destruction itself takes effect.
        old->transform()->SetParent(nullptr, false);
        old->SetActive(false);
        engine::Destroy(old);
    }
    // Cleared before the early return below, so PreviewModel gives null rather than the old car
    // when there is no new one.
    targetSkinTrans = nullptr;
    EnsureStage();
    PreviewStage* s = stage.get();
    engine::GameObject* templ = mySkinInfo ? mySkinInfo->GetSkin(0) : nullptr;
    if (!s || !templ) return;
    engine::GameObject* m = engine::Instantiate(templ, s->Holder());
    m->transform()->SetLocalPosition(Vector3::zero());
    m->transform()->SetLocalScale({1, 1, 1});
    m->transform()->SetLocalRotation(engine::Quaternion::Euler(16, 140, -16));
    if (auto* skin = m->GetComponent<CarSkin>()) skin->BecomeReplica();
    targetSkinTrans = m;
}

void CarItem::Frame(const std::shared_ptr<engine::Sprite>& sign, Color color) {
    // A missing sprite keeps the current image; the colour is still applied.
    if (sign) ChangeImage(sign);
    if (engine::Image* img = MyImage()) img->color = color;
}

void CarItem::UpdateState() {
    // Repainting also drops the selection, which is why OnCancel needs nothing more than this
    // call.
    isSelected = false;
    if (isUnlocked)
        Frame(unlockedSign, unlockedColor);
    else
        Frame(lockedSign, lockedColor);
    if (UiParts* lock = lockIcon.get()) isUnlocked ? lock->Hide() : lock->Show();
    // A car not owned yet shows as a dark silhouette.
    if (ImageParts* image = previewImage.get())
        image->ChangeColor(isUnlocked ? Color::white() : Color(0.16f, 0.18f, 0.26f, 0.9f));
}

void CarItem::OnCancel() {
    UpdateState();
}

void CarItem::OnSelect() {
    isSelected = true;
    Frame(selectedSign, selectedColor);
    // Loaded on the first selection only; after that the copy changes just through UnlockNewColor.
    if (!mySkinSaveData && mySkinInfo)
        if (SkinDataManager* skins = SkinDataManager::Instance())
            mySkinSaveData = skins->LoadSkinSaveData(myGroupType, mySkinInfo->id, myKey, mySkinInfo->name);
}

void CarItem::PlayAnimation() {
    ImageParts* face = buttonImage.get();
    // The click normally fires from the callback of the face's squeeze. Without an active face
    // there is nothing to animate, so it is made directly.
    if (!face || !face->gameObject()->activeInHierarchy()) {
        OnClick();
        return;
    }
    face->ChangeScale(Vector3(1, 1, 1), Vector3(0.95f, 0.95f, 1), 0.125f, [this] { OnClick(); });
}

void CarItem::OnClick() {
    if (isUnlocked && onSelectAction) onSelectAction(this);
}

bool CarItem::Unlock() {
    if (isUnlocked || !mySkinInfo) return false;
    if (!SkinDataManager::Unlock(myKey, mySkinInfo->name)) return false;
    // The flag is set first because UpdateState reads it, and OnSelect follows because UpdateState
    // clears the selection.
    isUnlocked = true;
    UpdateState();
    OnSelect();
    if (ImageParts* face = buttonImage.get())
        face->ChangeScale(Vector3(1, 1, 1), Vector3(1.3f, 1.3f, 1), 0.6f);
    return true;
}

int CarItem::UnlockNewColor() {
    if (!mySkinSaveData || !mySkinInfo) return -1;
    int k = -1;
    // Takes the lowest locked index: for owned, owned, locked, locked, k becomes 2.
    for (size_t i = 0; i < mySkinSaveData->unlockList.size(); ++i)
        if (!mySkinSaveData->unlockList[i]) {
            k = static_cast<int>(i);
            break;
        }
    if (k < 0) return -1;
    SkinDataManager* skins = SkinDataManager::Instance();
    auto record =
        skins ? skins->UnlockNewColor(myGroupType, mySkinInfo->id, mySkinInfo->name, k) : std::nullopt;
    // On refusal the cached record stays as it was. On success the returned record replaces it, so
    // the next call searches the updated list.
    if (!record) return -2;
    mySkinSaveData = record;
    return k;
}

}  // namespace Orvik
