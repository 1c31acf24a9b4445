/*
 * Offers a revival after a failed run and turns the answer into a call on the game manager.
 * Activate decides whether the offer can be made and starts the ContinueSystem count-down, whose
 * four callbacks, registered in Awake, come back here to drive the ring, the time-out and the two
 * controls. Accepting only opens a rewarded video: the revival itself waits for OnWatchEndVideo,
 * while OnCloseVideo brings up the decline control.
 */
#include "ui/results/ContinuePanel.h"

#include <cmath>

#include "framework/game/ThisGameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "progress/LevelManager.h"
#include "services/ads/GameAds.h"
#include "services/user/PlayerDataBackend.h"
#include "ui/gauges/ReviveGauge.h"
#include "ui/results/ContinueSystem.h"

namespace Orvik {

using HyperCasual::Ads::GameAds;

namespace {
bool RewardedLoaded() {
    GameAds* ads = GameAds::Instance();
    return ads && ads->GetReloadedRewarded();
}
}  // namespace

ContinuePanel::~ContinuePanel() {
    GameAds::RemoveReceiver(this);
    // Another panel may have taken the slot since, so it is emptied only while it still points
    // here.
    if (instance.get() == this) instance = nullptr;
}

void ContinuePanel::OnCloned(const engine::CloneMap& map) {
    Panel::OnCloned(map);
    titleTransfer = map.Map(titleTransfer);
    // These two are not mapped like the reference above, because Awake looks them up from the
    // clone's own object.
    continueSystem = nullptr;
    reviveGauge = nullptr;
}

void ContinuePanel::Awake() {
    instance = this;
    Panel::Awake();
    continueSystem = GetComponent<ContinueSystem>();
    if (continueSystem) {
        continueSystem->ResistAction([this](float counter) { OnCountDown(counter); }, [this] { OnTimeOut(); },
                                     [this] { OnContinue(); }, [this] { OnCancel(); });
    }
    reviveGauge = GetComponentInChildren<ReviveGauge>(true);
    CanRevive = true;
    FailureType.clear();
    GameAds::ResistReceiver(RewardedKind::Continue, this);
}

void ContinuePanel::OnDestroy() {
    GameAds::RemoveReceiver(this);
    if (instance.get() == this) instance = nullptr;
}

void ContinuePanel::Activate() {
    Panel::Activate();
    // What ended the run, and whether the car has anywhere to be put back.
    PlayerProvider* player = ThisGameManager::Instance() ? ThisGameManager::Instance()->Player() : nullptr;
    if (player && !player->FailureType().empty()) FailureType = player->FailureType();
    // This only clears the flag and Awake alone sets it, so one failure without a way back also
    // rules out the offer in later activations.
    if (player && player->GetPlayerModel() && !player->GetPlayerModel()->CanRevive()) CanRevive = false;

    // Without an offer no count-down starts, and the decline control is left as it stands instead
    // of being taken down as below.
    if (!CanRevive || !RewardedLoaded()) {
        if (reviveGauge) reviveGauge->Deactivate();
        return;
    }
    if (reviveGauge) reviveGauge->InitFillAmount();
    if (continueSystem) continueSystem->StartCountDown(static_cast<float>(continueTimeLimit));
    prevCount = continueTimeLimit;
    if (ImageParts* decline = titleTransfer.get()) decline->Deactivate();
}

bool ContinuePanel::IsDeclineShown() const {
    const ImageParts* decline = titleTransfer.get();
    return decline && decline->IsActive() && decline->gameObject()->activeInHierarchy();
}

void ContinuePanel::ShowDecline() {
    if (ImageParts* decline = titleTransfer.get()) decline->Activate();
}

void ContinuePanel::OnCountDown(float counter) {
    if (reviveGauge) reviveGauge->UpdateFillAmount(static_cast<float>(continueTimeLimit), counter);
    // Rounding up gives the whole second being counted: 3.2 seconds left is 4. Comparing it with
    // prevCount lets the rest run once per second, not once per frame.
    const int n = static_cast<int>(std::ceil(counter));
    if (n == prevCount) return;
    prevCount = n;
    if (n == kShowDeclineAt) ShowDecline();
}

void ContinuePanel::OnTimeOut() {
    if (reviveGauge) reviveGauge->Deactivate();
}

void ContinuePanel::OnContinue() {
    GameAds* ads = GameAds::Instance();
    if (ads && ads->GetReloadedRewarded()) ads->Show_RewardedVideo(RewardedKind::Continue);
}

void ContinuePanel::OnWatchEndVideo(RewardedKind kind) {
    if (kind != RewardedKind::Continue) return;
    // A lifetime total kept in the preferences (2 becomes 3), saved before the game is told to go
    // on.
    const int total = engine::PlayerPrefs::GetInt(ContinueTimeKey, 0) + 1;
    engine::PlayerPrefs::SetInt(ContinueTimeKey, total);
    engine::PlayerPrefs::Save();
    if (auto* backend = HyperCasual::Backend::PlayerDataBackend::Instance())
        backend->SavePlayerData("Continue", total);
    if (ThisGameManager* manager = ThisGameManager::Instance()) manager->Continue();
    CanRevive = false;
}

void ContinuePanel::OnCloseVideo(RewardedKind kind) {
    if (kind != RewardedKind::Continue) return;
    ShowDecline();
}

void ContinuePanel::OnCancel() {
    if (FailureType.empty()) FailureType = kCrashKey;
    LevelManager* levels = LevelManager::Instance();
    // At a progress of 0.14, or with no level manager, the retry comes without an interstitial;
    // from 0.15 on one is asked for first.
    if (levels && levels->ProgressRate() >= kInterstitialProgress) {
        if (GameAds* ads = GameAds::Instance()) ads->MainAds_ShowInterstitial();
    }
    if (ThisGameManager* manager = ThisGameManager::Instance()) manager->Retry();
}

}  // namespace Orvik
