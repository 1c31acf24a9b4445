/*
 * Holds the score in memory, clamped between 0 and MaxScore, and notifies observers that read the
 * values back through the singleton. Both Increase forms run Add first and notify afterwards, so
 * an observer finds the new total and the latest gain together. Init replaces the values in memory
 * with the stored ones, while SaveCurrentScore and ResetCurrentScore write to the store; an
 * increase alone is not stored.
 */
#include "progress/ScoreManager.h"

#include <algorithm>
#include <cstdint>

#include "framework/core/GameStructure.h"
#include "progress/BestScoreObserver.h"
#include "progress/LevelManager.h"
#include "progress/ScoreObserver.h"
#include "services/storage/IOUtility.h"

namespace Orvik {

using HyperCasual::IOUtility;

namespace {
// A damaged or edited store must not start a run above the cap (or below nothing).
int ClampScore(int64_t score) {
    return static_cast<int>(std::clamp<int64_t>(score, 0, ScoreManager::MaxScore));
}

template <class T>
T* CreateObserver(const char* name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    FileUnderGameStructure(go->transform(), static_cast<int>(GameStructure::Type::Observer));
    return go->AddComponent<T>();
}
}  // namespace

void ScoreManager::OnCloned(const engine::CloneMap& map) {
    scoreObserver = map.Map(scoreObserver);
    bestScoreObserver = map.Map(bestScoreObserver);
}

void ScoreManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    InitObserver();
}

// Both observers are made in one pass; the best score is worth showing only once a level has been
// cleared, so from stored level 1 on.
void ScoreManager::InitObserver() {
    if (!scoreObserver) scoreObserver = CreateObserver<ScoreObserver>("ScoreObserver");
    if (!bestScoreObserver) {
        LevelManager* levels = LevelManager::Instance();
        if (levels && levels->CurrentLevel() > 0)
            bestScoreObserver = CreateObserver<BestScoreObserver>("BestScoreObserver");
    }
}

void ScoreManager::Init() {
    currentScore = ClampScore(IOUtility::PlayerPrefs::LoadEncryptedInt(Key, 0));
    currentBestScore = ClampScore(IOUtility::PlayerPrefs::LoadEncryptedInt(BestScoreKey, 0));
    additionalScore = 0;
    // Notified only after both values are loaded, since the observers take them from this manager.
    if (scoreObserver) scoreObserver->Notify();
    if (bestScoreObserver) bestScoreObserver->Notify();
}

void ScoreManager::Add(int value) {
    additionalScore = value;
    // Summed in 64 bits because a large gain could overflow an int before the clamp. At
    // 999,999,990 a gain of 50 gives 1,000,000,040, held at 999,999,999, while the reported gain
    // stays 50.
    currentScore = ClampScore(static_cast<int64_t>(currentScore) + value);
}

void ScoreManager::Increase(int value) {
    Add(value);
    UpdateScore();
}

void ScoreManager::Increase(int value, engine::Vector3 worldPos, const std::string& message) {
    Add(value);
    UpdateScore(worldPos, message);
}

void ScoreManager::UpdateScore() {
    if (scoreObserver) scoreObserver->Notify();
}

void ScoreManager::UpdateScore(engine::Vector3 worldPos, const std::string& message) {
    if (!scoreObserver) return;
    if (message.empty())
        scoreObserver->Notify(worldPos);
    else
        scoreObserver->Notify(worldPos, message);
}

void ScoreManager::SaveCurrentScore() {
    IOUtility::PlayerPrefs::SaveEncryptedInt(Key, currentScore);
}

void ScoreManager::ResetCurrentScore() {
    using Prefs = IOUtility::PlayerPrefs;
    // Both values in one write to disk.
    if (currentBestScore < currentScore) Prefs::SetEncryptedInt(BestScoreKey, currentScore);
    // Zeroed only after the comparison above, which needs the finished run's score. 500 against a
    // best of 400 stores 500; an equal score leaves the stored best alone.
    currentScore = 0;
    Prefs::SetEncryptedInt(Key, 0);
    Prefs::Save();
}

}  // namespace Orvik
