/*
 * Connects the garage's controls to money, random unlocks and rewarded videos. The panel registers
 * as the receiver for GarageCoin videos, requests them under that kind, and pays the reward when
 * the same kind is reported as watched. A random unlock is paid for here, while the draw itself is
 * left to the skin list.
 */
#include "skins/garage/GaragePanel.h"

#include "camera/effects/GetCoinEffect.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/MoneyManager.h"
#include "services/ads/GameAds.h"
#include "services/user/PlayerDataBackend.h"
#include "skins/garage/SkinList.h"
#include "skins/garage/UnlockRandomButton.h"
#include "ui/parts/ButtonParts.h"
#include "ui/texts/CurrentCoinText.h"

namespace Orvik {

using HyperCasual::Ads::GameAds;
using HyperCasual::Ads::RewardedKind;

// Copies the references only; each panel registers itself for videos in its own Awake.
GaragePanel::GaragePanel(const GaragePanel& other)
    : UiParts(other),
      currentCoinText(other.currentCoinText),
      skinList(other.skinList),
      unlockRandomButton(other.unlockRandomButton),
      coinEffect(other.coinEffect),
      movieButton(other.movieButton) {}

GaragePanel::~GaragePanel() {
    // Also done in OnDestroy. Having it in both places keeps the ad service from holding a pointer
    // to a dead panel, and means the removal can run twice for one panel.
    GameAds::RemoveReceiver(this);
}

void GaragePanel::OnCloned(const engine::CloneMap& map) {
    UiParts::OnCloned(map);
    currentCoinText = map.Map(currentCoinText);
    skinList = map.Map(skinList);
    unlockRandomButton = map.Map(unlockRandomButton);
    coinEffect = map.Map(coinEffect);
    movieButton = map.Map(movieButton);
}

void GaragePanel::Awake() {
    UiParts::Awake();
    instance = this;
    GameAds::ResistReceiver(RewardedKind::GarageCoin, this);
}

void GaragePanel::OnDestroy() {
    GameAds::RemoveReceiver(this);
}

void GaragePanel::Prepare(const SkinInfo* info) {
    if (SkinList* list = skinList.get()) list->Prepare(info);
}

void GaragePanel::Show() {
    if (CurrentCoinText* coins = currentCoinText.get()) coins->Activate();
    if (UnlockRandomButton* button = unlockRandomButton.get()) button->Activate();
    if (MoneyManager* money = MoneyManager::Instance()) money->UpdateMoney();
}

void GaragePanel::Hide() {
    if (CurrentCoinText* coins = currentCoinText.get()) coins->Deactivate();
    if (UnlockRandomButton* button = unlockRandomButton.get()) button->Deactivate();
}

void GaragePanel::Update() {
    // The video offer shows only while there is a video to show.
    ButtonParts* button = movieButton.get();
    if (!button) return;
    GameAds* ads = GameAds::Instance();
    // Having no ad service counts as having no video, so the button is hidden.
    const bool loaded = ads && ads->GetReloadedRewarded();
    // Comparing with the current state first means Activate and Deactivate are called on a change,
    // not on every frame.
    if (loaded != button->gameObject()->activeSelf()) loaded ? button->Activate() : button->Deactivate();
}

void GaragePanel::OnTapRandomUnlock() {
    UnlockRandomButton* button = unlockRandomButton.get();
    SkinList* list = skinList.get();
    MoneyManager* money = MoneyManager::Instance();
    // Whatever could prevent the draw is tested before any money is taken, since nothing below
    // gives it back. SpendMoney is the last test, and when it fails the tap ends without a draw.
    if (!button || !list || !money || list->IsRandomUnlocking()) return;
    if (!button->CanUse() || !list->CanRandomUnlock()) return;
    if (!money->SpendMoney(button->CurrentPrice())) return;
    list->StartRandomUnlock();
    button->Stop();
}

void GaragePanel::OnTapMovie() {
    // The garage names its purpose itself, and only when one of the networks holds a video.
    GameAds* ads = GameAds::Instance();
    // Checked again at the tap, because Update's answer may be out of date by then.
    if (!ads || !ads->GetReloadedRewarded()) return;
    // The kind has to be set before the video starts, as OnWatchEndVideo pays only for GarageCoin.
    ads->SetPendingKind(RewardedKind::GarageCoin);
    ads->ShowRewardedVideo();
}

void GaragePanel::OnWatchEndVideo(RewardedKind kind) {
    if (kind == RewardedKind::GarageCoin) OnTapMovieReward();
}

void GaragePanel::OnTapMovieReward() {
    if (GetCoinEffect* effect = coinEffect.get()) effect->PlayEffect();
    // The coins are added before the unlock button is updated, so its refresh comes with the
    // reward already counted.
    if (MoneyManager* money = MoneyManager::Instance()) money->Earn(kMovieReward);
    if (UnlockRandomButton* button = unlockRandomButton.get()) button->UpdateState();
    // A key not stored yet counts as 0, so the first video saves 1. The backend gets this running
    // total, not an increment, and the local save does not depend on it.
    const int watched = engine::PlayerPrefs::GetInt(WatchForCoinKey, 0) + 1;
    engine::PlayerPrefs::SetInt(WatchForCoinKey, watched);
    engine::PlayerPrefs::Save();
    if (auto* backend = HyperCasual::Backend::PlayerDataBackend::Instance())
        backend->SavePlayerData(WatchForCoinKey, watched);
}

int GaragePanel::GetTotalUnlockedAmount() const {
    SkinList* list = skinList.get();
    // Both totals read 0 when the panel has no list.
    return list ? list->GetTotalUnlockedAmount() : 0;
}

int GaragePanel::GetTotalItemAmount() const {
    SkinList* list = skinList.get();
    return list ? list->GetTotalItemAmount() : 0;
}

}  // namespace Orvik
