#include "progress/LevelManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/core/GameStructure.h"
#include "framework/game/GameManager.h"
#include "services/storage/IOUtility.h"

namespace Orvik {

using HyperCasual::IOUtility;

namespace {
// A stored value outside the levels that exist (a damaged or edited store) starts the player at the
// nearest one rather than asking the course for a level it cannot build.
int ClampLevel(int level) {
    return level < 0 ? 0 : (level > LevelManager::maxLevel ? LevelManager::maxLevel : level);
}
}  // namespace

void LevelManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    if (sessionLevel) {
        currentLevel = ClampLevel(*sessionLevel);
        return;
    }
    const int stored = IOUtility::PlayerPrefs::LoadEncryptedInt(Key, 0);
    currentLevel = ClampLevel(stored);
    if (currentLevel != stored)
        engine::Debug::LogWarning("stored level " + std::to_string(stored) + " is out of range; using " +
                                  std::to_string(currentLevel));
}

void LevelManager::Increase() {
    if (currentLevel > maxLevel - 1) {
        // The highest level cleared in a session of its own is stored as it stands.
        if (sessionLevel) ResistLevel();
        sessionLevel.reset();
        return;
    }
    currentLevel += 1;
    ResistLevel();
    sessionLevel.reset();
}

void LevelManager::ResistLevel() {
    IOUtility::PlayerPrefs::SaveEncryptedInt(Key, currentLevel);
}

void LevelManager::ChangeLevel(int num) {
    sessionLevel.reset();
    IOUtility::PlayerPrefs::SaveEncryptedInt(Key, ClampLevel(num));
    if (GameManager* gm = GameManager::Instance()) gm->Retry();
}

void LevelManager::SetSessionLevel(std::optional<int> level) {
    sessionLevel = level;
}

void LevelManager::UpdateProgress(float rate) {
    progressRate = rate;
}

void LevelManager::PreviewLevel(int level) {
    currentLevel = ClampLevel(level);
}

}  // namespace Orvik
