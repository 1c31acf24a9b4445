#include "framework/game/ThisGameManager.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "progress/LevelManager.h"
#include "services/storage/IOUtility.h"
#include "services/user/StageScoreManager.h"

namespace Orvik {

ThisGameManager::ThisGameManager(const ThisGameManager& other)
    : GameManager(other), loadingWindow(other.loadingWindow), isSeamless(other.isSeamless) {}

void ThisGameManager::Awake() {
    GameManager::Awake();
}

void ThisGameManager::Start() {
    Fetch();
    EnableToStartGame();
}

void ThisGameManager::Fetch() {
    if (loadingWindow) loadingWindow->SetActive(true);
    isSeamless = false;
    if (loadingWindow) loadingWindow->SetActive(false);
}

void ThisGameManager::EnableToStartGame() {
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;
    PrepareGame();
    // Back from a garage trip: open the garage, and run the colour unlock the player watched an ad for.
    if (Prefs::LoadEncryptedBool(showGarageKey, false)) {
        garageOpenedAtStartUp = true;
        Prefs::SaveEncryptedBool(showGarageKey, false);
        if (Prefs::LoadEncryptedBool(showGarageColorKey, false)) {
            colorUnlockedAtStartUp = true;
            Prefs::SaveEncryptedBool(showGarageColorKey, false);
        }
    }
    started = true;
    engine::Debug::Log("GameManager: start-up finished in scene '" +
                       engine::SceneManager::GetActiveSceneName() + "'");
}

void ThisGameManager::PrepareGame() {}

void ThisGameManager::StartGame() {
    HyperCasual::StageScore::StageScoreManager::Default().StartStage(
        LevelManager::Instance()->CurrentLevel());
}

void ThisGameManager::GameOver() {
    HyperCasual::StageScore::StageScoreManager::Default().Fail(LevelManager::Instance()->CurrentLevel());
    if (finishingCor.IsRunning()) StopCoroutine(finishingCor);
    finishingCor = StartCoroutine(Finishing());
}

engine::Routine ThisGameManager::Finishing() {
    co_await engine::Wait(0.5f);
    co_await engine::NextFrame();
}

void ThisGameManager::Continue() {
    continuedCount += 1;
}

void ThisGameManager::Retry() {
    LoadScene();
}

void ThisGameManager::LevelClear() {
    OnGoal.Invoke();
    continuedCount = 0;
}

void ThisGameManager::TransNextLevel() {
    LoadScene();
}

void ThisGameManager::TransGarageNow(bool isUnlockNewColor) {
    using Prefs = HyperCasual::IOUtility::PlayerPrefs;
    Prefs::SaveEncryptedBool(showGarageKey, true);
    if (isUnlockNewColor) Prefs::SaveEncryptedBool(showGarageColorKey, true);
    LoadScene();
}

}  // namespace Orvik
