#pragma once
// A log of results per stage. Score sets live in key/value stores of 100 stages each, named
// name + "." + name + ".Til" + (stageId / 100 * 100), under the stage number in decimal; the store
// name + ".MetaData" keeps the last played, last cleared and highest cleared stage. Each step writes each
// store once.
//
// The game manager calls, on StageScoreManager::Default() with the current level:
//   StartStage(level) when a run starts, Fail(level) at game over,
//   Success(level, score, continuedCount) at level clear.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "services/user/ScoreSet.h"

namespace HyperCasual::Storage {
class IKeyValueStoreRepository;
class KeyValueStore;
}  // namespace HyperCasual::Storage

namespace HyperCasual::StageScore {

class StageScoreManager {
  public:
    using IsBetterScore = std::function<bool(int64_t previousBest, int64_t score)>;

    // `repository` defaults to the shared one over the default object storage.
    explicit StageScoreManager(std::string name, IsBetterScore isBetterScore = {},
                               Storage::IKeyValueStoreRepository* repository = nullptr);

    // The game's log, named "Normal".
    static StageScoreManager& Default();

    bool CoorperateWithUserDataManager = true;
    // Kept for the kit's interface; this game has no analytics receiver.
    bool CoorperateWithAnalyticsManager = true;

    void StartStage(int stageId);
    void Fail(int stageId);
    // Answers whether the score is a new best for the stage.
    bool Success(int stageId, int64_t score, int continueCount);

    bool HasScoreSet(int stageId);
    // A fresh set (all zero) when the stage has none.
    ScoreSet GetScoreSet(int stageId);
    int64_t GetBestScore(int stageId, int64_t defaultValue);
    void SaveStageData(int stageId, const std::string& data);
    std::optional<std::string> LoadStageData(int stageId);
    void DeleteStageData(int stageId);

    // -1 until a stage was played or cleared.
    int LastPlayStageID();
    int LastClearStageID();
    int MaxClearStageID();

    const std::string& name() const { return name_; }
    // "Normal:000150"
    std::string StageName(int stageId) const;
    std::string ScoreStoreName(int stageId) const;

  private:
    Storage::KeyValueStore& ScoreStore(int stageId);
    Storage::KeyValueStore& MetaDataStore();
    Storage::KeyValueStore& DataStore(int stageId);
    void Store(int stageId, const ScoreSet& set);
    Storage::IKeyValueStoreRepository& Repo();

    std::string name_;
    IsBetterScore isBetterScore_;
    Storage::IKeyValueStoreRepository* repository_;
};

}  // namespace HyperCasual::StageScore
