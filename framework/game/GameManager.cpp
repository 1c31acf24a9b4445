/*
 * Gives the run's steps fallback bodies that log an error when a derived manager has not replaced
 * them, sets the frame rate on waking, and reloads the active scene behind a fade.
 */
#include "framework/game/GameManager.h"

#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "framework/core/GameStructure.h"
#include "ui/panels/FadeManager.h"

namespace Orvik {

void GameManager::Awake() {
    // An object that fails the instance check leaves the frame rate and the hierarchy untouched.
    if (!CheckInstance()) return;
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    continuedCount = 0;
    SetParent(GameStructure::Type::Manager);
}

void GameManager::Placeholder(const char* step) const {
    engine::Debug::LogError(std::string("don't override ") + step + "() in " + gameObject()->name());
}

void GameManager::PrepareGame() {
    Placeholder("PrepareGame");
}
void GameManager::StartGame() {
    Placeholder("StartGame");
}
void GameManager::ClearGame() {
    Placeholder("ClearGame");
}
void GameManager::GameOver() {
    Placeholder("GameOver");
}
void GameManager::Continue() {
    Placeholder("Continue");
}
void GameManager::LevelClear() {
    Placeholder("LevelClear");
}

void GameManager::Retry() {
    Placeholder("Retry");
    LoadScene();
}

// The reload waits for the screen to be black, so nothing of the old scene is seen going.
void GameManager::LoadScene() {
    // The lambda captures nothing and reads the scene name only when it runs, so the fade can call
    // it without relying on this manager.
    auto reload = [] { engine::SceneManager::LoadScene(engine::SceneManager::GetActiveSceneName()); };
    if (FadeManager* fade = FadeManager::Instance())
        fade->FadeOut(engine::Color::black(), FadeManager::kSceneFadeSeconds, reload);
    else
        reload();
}

}  // namespace Orvik
