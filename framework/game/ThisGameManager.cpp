/*
 * Drives one run of the scene from start-up to reload. Awake sets up the score, then Start readies
 * the car and the course and leaves the title showing until StartGame activates the car. A crash
 * goes through GameOver to a delayed offer, which Continue takes up in the same scene; Retry,
 * TransNextLevel and TransGarageNow leave by LoadScene. Members do not carry a garage request
 * across that reload, so it travels in two stored flags that the next start-up reads and clears.
 */
#include "framework/game/ThisGameManager.h"

#include "course/tables/StageManager.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerProvider.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"
#include "services/ads/OrvikAdManager.h"
#include "services/storage/IOUtility.h"
#include "services/user/StageScoreManager.h"
#include "ui/panels/FadeManager.h"
#include "ui/panels/PanelSwitcher.h"

namespace Orvik {

// Only the editor values are copied. The coroutine handle and the start-up flags take their
// defaults, and the continue count is 0 again because the base copy does not pass it on.
ThisGameManager::ThisGameManager(const ThisGameManager& other)
    : GameManager(other),
      playerProvider(other.playerProvider),
      loadingWindow(other.loadingWindow),
      isSeamless(other.isSeamless) {}

void ThisGameManager::Awake() {
    GameManager::Awake();
    // Awake returns nothing, so the registration is asked for here; without this return a
    // duplicate would run the score set-up again.
    if (!IsRegisteredInstance()) return;  // a second manager is removing itself
    ScoreManager::Instance()->Init();
}

void ThisGameManager::Start() {
    Fetch();
    EnableToStartGame();
}

void ThisGameManager::Fetch() {
    if (loadingWindow) loadingWindow->SetActive(true);
    isSeamless = false;
    // The ad manager composes its timing rule for the new game; the interstitials do not consult it.
    if (OrvikAdManager* ads = OrvikAdManager::Instance()) ads->Init(OrvikAdManager::InterstitialAdType);
    if (loadingWindow) loadingWindow->SetActive(false);
    // A car set in the editor wins, and the scene is searched only when there is none. If that
    // finds nothing too, StartGame and Continue skip their car step.
    if (!playerProvider) playerProvider = engine::GameObject::FindObjectOfType<PlayerProvider>();
    if (PlayerProvider* player = playerProvider.get()) {
        MapObject::RegisterPlayer(player->transform());
        player->Prepare();
        player->Init();
    }
}

void ThisGameManager::EnableToStartGame() {
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;
    PrepareGame();
    // Back from a garage trip: open the garage, and run the colour unlock the player watched an ad for.
    if (Prefs::LoadEncryptedBool(showGarageKey, false)) {
        // PrepareGame has just switched to the title, so the switch to the garage must come after
        // it. Clearing each flag makes the request one-shot: after TransGarageNow(true) the next
        // start-up finds both set, and the one after that opens on the title.
        garageOpenedAtStartUp = true;
        PanelSwitcher::Instance()->SwitchEvent(PanelType::Shop);
        Prefs::SaveEncryptedBool(showGarageKey, false);
        if (Prefs::LoadEncryptedBool(showGarageColorKey, false)) {
            colorUnlockedAtStartUp = true;
            Prefs::SaveEncryptedBool(showGarageColorKey, false);
        }
    }
    started = true;
    // Where the player stands: a report of a run shows what the next one started from.
    engine::Debug::Log("GameManager: start-up finished in scene '" +
                       engine::SceneManager::GetActiveSceneName() + "' at level " +
                       std::to_string(LevelManager::Instance()->CurrentLevel()) + " with " +
                       std::to_string(MoneyManager::Instance()->CurrentAmount()) + " coins");
}

void ThisGameManager::PrepareGame() {
    MoneyManager::Instance()->ResetEarnMoney();
    PanelSwitcher* panels = PanelSwitcher::Instance();
    panels->SwitchEvent(PanelType::Title);
    panels->ShowEvent(PanelType::Game);
    StageManager::Instance()->CreateStage();
    FadeManager::Instance()->FadeIn(engine::Color::black(), FadeManager::kSceneFadeSeconds, nullptr);
}

void ThisGameManager::StartGame() {
    PanelSwitcher::Instance()->HideEvent(PanelType::Title);
    if (PlayerProvider* player = playerProvider.get()) player->Activate();
    HyperCasual::StageScore::StageScoreManager::Default().StartStage(
        LevelManager::Instance()->CurrentLevel());
}

void ThisGameManager::GameOver() {
    engine::Debug::Log("GameManager: level " + std::to_string(LevelManager::Instance()->CurrentLevel()) +
                       " failed");
    HyperCasual::StageScore::StageScoreManager::Default().Fail(LevelManager::Instance()->CurrentLevel());
    // A second crash restarts the wait instead of adding another: crashes at 0 s and 0.3 s give
    // one offer, at about 0.8 s.
    if (finishingCor.IsRunning()) StopCoroutine(finishingCor);
    finishingCor = StartCoroutine(Finishing());
}

engine::Routine ThisGameManager::Finishing() {
    co_await engine::Wait(0.5f);
    PanelSwitcher::Instance()->ShowEvent(PanelType::Continue);
    co_await engine::NextFrame();
}

void ThisGameManager::Continue() {
    continuedCount += 1;
    PanelSwitcher::Instance()->HideEvent(PanelType::Continue);
    if (PlayerProvider* player = playerProvider.get()) player->Reactivate();
}

void ThisGameManager::Retry() {
    // A failed run keeps its coins; its score becomes the best if it was better, and starts again.
    MoneyManager::Instance()->SaveEarnMoney();
    ScoreManager::Instance()->ResetCurrentScore();
    LoadScene();
}

void ThisGameManager::LevelClear() {
    engine::Debug::Log("GameManager: level " + std::to_string(LevelManager::Instance()->CurrentLevel()) +
                       " cleared");
    OnGoal.Invoke();
    // The count is handed over before it is zeroed below, so a run with two continues reports 2.
    HyperCasual::StageScore::StageScoreManager::Default().Success(
        LevelManager::Instance()->CurrentLevel(), ScoreManager::Instance()->CurrentScore(), continuedCount);
    continuedCount = 0;
    PanelSwitcher::Instance()->ShowEvent(PanelType::LevelClear);
}

void ThisGameManager::TransNextLevel() {
    LoadScene();
}

void ThisGameManager::TransGarageNow(bool isUnlockNewColor) {
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;
    Prefs::SaveEncryptedBool(showGarageKey, true);
    // The colour flag is read only when the garage flag is set, so it is never saved alone.
    if (isUnlockNewColor) Prefs::SaveEncryptedBool(showGarageColorKey, true);
    LoadScene();
}

}  // namespace Orvik
