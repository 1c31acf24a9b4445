/*
 * Runs the level-clear screen from its staged appearance to the departure from the level. Activate
 * hides the buttons and starts Appear, which chooses between the garage button and the coin offer
 * and brings up the next button last. Taps on the offers only open a rewarded video; the reward is
 * given when the ad layer calls OnWatchEndVideo. Each way out goes through LeaveLevel, which saves
 * the run's results before the scene changes and lets just one of them through.
 */
#include "ui/results/LevelClearPanel.h"

#include <algorithm>

#include "camera/effects/GetCoinEffect.h"
#include "framework/game/ThisGameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"
#include "services/ads/GameAds.h"
#include "services/user/PlayerDataBackend.h"
#include "ui/results/MoreCoinButton.h"

namespace Orvik {

using HyperCasual::Ads::GameAds;

namespace {
bool RewardedLoaded() {
    GameAds* ads = GameAds::Instance();
    return ads && ads->GetReloadedRewarded();
}

ThisGameManager* Manager() {
    // Null when there is no manager or it is of another type, so callers check the result.
    return dynamic_cast<ThisGameManager*>(GameManager::Instance());
}

// The clears after which the player is asked for a rating (levels counted from 0).
constexpr int kRateLevels[] = {49, 5, 20, 35};
}  // namespace

// The coroutine handles and the leaving flag are left out on purpose: a clone starts with nothing
// running and can still leave its level.
LevelClearPanel::LevelClearPanel(const LevelClearPanel& other)
    : Panel(other),
      labelText(other.labelText),
      moreCoinButton(other.moreCoinButton),
      nextButton(other.nextButton),
      newColorButton(other.newColorButton),
      coinEffect(other.coinEffect),
      transSkinButton(other.transSkinButton),
      skinButton(other.skinButton),
      skinUnlockRate(other.skinUnlockRate),
      hasLookingColor(other.hasLookingColor) {}

LevelClearPanel::~LevelClearPanel() {
    GameAds::RemoveReceiver(this);
    if (instance.get() == this) instance = nullptr;
}

void LevelClearPanel::OnCloned(const engine::CloneMap& map) {
    Panel::OnCloned(map);
    labelText = map.Map(labelText);
    moreCoinButton = map.Map(moreCoinButton);
    nextButton = map.Map(nextButton);
    newColorButton = map.Map(newColorButton);
    coinEffect = map.Map(coinEffect);
    transSkinButton = map.Map(transSkinButton);
    skinButton = map.Map(skinButton);
    appearCor = {};
    transSkinCor = {};
}

void LevelClearPanel::Awake() {
    Panel::Awake();
    instance = this;
    GameAds::ResistReceiver(RewardedKind::MoreCoin, this);
    GameAds::ResistReceiver(RewardedKind::NewColor, this);
}

void LevelClearPanel::OnDestroy() {
    GameAds::RemoveReceiver(this);
    if (instance.get() == this) instance = nullptr;
}

void LevelClearPanel::Activate() {
    Panel::Activate();
    if (BaseTextParts* label = labelText.get()) label->Activate();
    if (MoreCoinButton* b = moreCoinButton.get()) b->Deactivate();
    if (ButtonParts* b = nextButton.get()) b->Deactivate();
    if (ButtonParts* b = transSkinButton.get()) b->Deactivate();
    if (UnlockNewColorButton* b = newColorButton.get()) b->Deactivate();
    // A second activation during the staging would otherwise leave two Appear routines bringing up
    // buttons side by side.
    if (appearCor.IsRunning()) StopCoroutine(appearCor);
    appearCor = StartCoroutine(Appear());
}

engine::Routine LevelClearPanel::Appear() {
    const float earned = static_cast<float>(MoneyManager::Instance()->TotalEarnMoney());
    // With no rate function set this is false, so the garage button and the coin offer are still
    // tried.
    const bool everySkinOwned = skinUnlockRate && skinUnlockRate() == 1.0f;
    bool offered = false;
    if (!everySkinOwned) {
        bool garageUp = false;
        if (ButtonParts* garage = transSkinButton.get()) {
            // Activate may be refused by the button's own CanActivate, so the result is read back.
            // The coin offer is considered only when the garage button stayed down.
            garage->Activate();
            garageUp = garage->IsActive();
        }
        if (!garageUp && RewardedLoaded()) {
            // The offer pays the coins it shows: 1.8 or 2.8 times the run's coins, capped.
            int price = 0;
            // A run of 58 coins gives 104.4 and so a price of 104, while 90 gives 162 and is cut
            // to 140. A run of 50 fails the first test with 90, passes the second with 140 and is
            // cut to 130. A run of 30 reaches only 84 at the higher factor, so the price stays 0
            // and no offer is made.
            if (earned * 1.8f > 100)
                price = std::min(static_cast<int>(earned * 1.8f), 140);
            else if (earned * 2.8f > 100)
                price = std::min(static_cast<int>(earned * 2.8f), 130);
            if (price > 0) {
                co_await engine::Wait(0.2f);
                if (MoreCoinButton* offer = moreCoinButton.get()) {
                    // Activation comes first because ShowButton starts the pulse only on an object
                    // that is active in the hierarchy.
                    offer->Activate();
                    offer->ShowButton(price);
                }
                co_await engine::Wait(1.0f);
                co_await engine::Wait(1.0f);
                offered = true;
            } else if (hasLookingColor && hasLookingColor()) {
                // Asked, but the colour offer never comes up through the level clear.
                if (UnlockNewColorButton* colour = newColorButton.get())
                    colour->ShowButton(std::min(static_cast<int>(earned * 2.8f), 130));
            }
        }
    }
    // The next button thus waits 2.2 seconds in all after a coin offer, and one second in the
    // other cases.
    if (!offered) co_await engine::Wait(1.0f);

    // CurrentLevel still names the level just cleared, since LeaveLevel advances it only when the
    // player moves on. Without a level manager 0 is used, which is not a rating level.
    LevelManager* levels = LevelManager::Instance();
    const int cleared = levels ? levels->CurrentLevel() : 0;
    if (std::find(std::begin(kRateLevels), std::end(kRateLevels), cleared) != std::end(kRateLevels) &&
        ShowRateDialog)
        ShowRateDialog();
    if (ButtonParts* next = nextButton.get()) next->Activate();
}

bool LevelClearPanel::LeaveLevel() {
    // The flag is never reset here, so a double tap, or a tap on a second exit, cannot bank the
    // coins or advance the level twice.
    if (leaving) return false;
    leaving = true;
    MoneyManager::Instance()->SaveEarnMoney();
    ScoreManager::Instance()->SaveCurrentScore();
    LevelManager::Instance()->Increase();
    return true;
}

void LevelClearPanel::OnTapNextButton() {
    if (!LeaveLevel()) return;
    ThisGameManager* manager = Manager();
    // A run that used a continue goes on without an interstitial.
    if (!manager || manager->ContinuedCount() <= 0) {
        if (GameAds* ads = GameAds::Instance()) ads->MainAds_ShowInterstitial();
    }
    if (manager) manager->TransNextLevel();
}

void LevelClearPanel::OnTapMoreCoinButton() {
    if (GameAds* ads = GameAds::Instance(); ads && ads->GetReloadedRewarded())
        ads->Show_RewardedVideo(RewardedKind::MoreCoin);
}

void LevelClearPanel::OnTapNewColorButton() {
    if (GameAds* ads = GameAds::Instance(); ads && ads->GetReloadedRewarded())
        ads->Show_RewardedVideo(RewardedKind::NewColor);
}

void LevelClearPanel::OnTapTransSkin() {
    if (!LeaveLevel()) return;
    if (ThisGameManager* manager = Manager()) manager->TransGarageNow(false);
}

engine::Routine LevelClearPanel::ShowTransSkinLater() {
    co_await engine::Wait(1.0f);
    // Activating asks CanActivate again, so a garage button refused in Appear can come up now that
    // the reward has been added.
    if (ButtonParts* garage = transSkinButton.get()) garage->Activate();
}

void LevelClearPanel::OnWatchEndVideo(RewardedKind kind) {
    if (kind == RewardedKind::MoreCoin) {
        if (GetCoinEffect* burst = coinEffect.get()) burst->PlayEffect();
        MoreCoinButton* offer = moreCoinButton.get();
        // EarnOnView refuses from the ceiling on.
        if (offer) MoneyManager::Instance()->EarnOnView(offer->MyPrice());
        if (offer) offer->Deactivate();
        if (transSkinCor.IsRunning()) StopCoroutine(transSkinCor);
        transSkinCor = StartCoroutine(ShowTransSkinLater());
        const int total = engine::PlayerPrefs::GetInt(MoreCoinRewardKey, 0) + 1;
        engine::PlayerPrefs::SetInt(MoreCoinRewardKey, total);
        engine::PlayerPrefs::Save();
        if (auto* backend = HyperCasual::Backend::PlayerDataBackend::Instance())
            backend->SavePlayerData(MoreCoinRewardKey, total);
    } else if (kind == RewardedKind::NewColor) {
        // If another exit has already been taken, the finished video changes nothing more.
        if (!LeaveLevel()) return;
        if (UnlockNewColorButton* colour = newColorButton.get()) colour->Deactivate();
        if (ThisGameManager* manager = Manager()) manager->TransGarageNow(true);
    }
}

// Takes the offer down whether or not the video was watched to its end; the reward does not depend
// on this call.
void LevelClearPanel::OnCloseVideo(RewardedKind kind) {
    if (kind == RewardedKind::NewColor) {
        if (UnlockNewColorButton* colour = newColorButton.get()) colour->Deactivate();
    } else if (kind == RewardedKind::MoreCoin) {
        if (MoreCoinButton* offer = moreCoinButton.get()) offer->Deactivate();
    }
}

}  // namespace Orvik
