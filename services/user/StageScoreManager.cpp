/*
 * Keeps play, clear, score and continue counts for each stage in key/value stores. StartStage,
 * Fail and Success each read the stage's ScoreSet, change it, write it back and then update the
 * last played and cleared stages in the metadata store. The flag isStartStageCalled links the
 * calls: StartStage counts the play and raises it, and the Fail or Success that ends the run
 * lowers it without counting again. Finished runs are also passed on to the user data manager
 * while CoorperateWithUserDataManager is set.
 */
#include "services/user/StageScoreManager.h"

#include <cstdio>

#include "services/storage/KeyValueStore.h"
#include "services/storage/KeyValueStoreRepository.h"
#include "services/user/UserDataManager.h"

namespace HyperCasual::StageScore {
namespace {
using Storage::KeyValueStore;

constexpr const char* kLastPlay = "LastPlayStageID";
constexpr const char* kLastClear = "LastClearStageID";
constexpr const char* kMaxClear = "MaxClearStageID";

// Integer division drops the last two digits: stage 150 gives 1 * 100 = 100, and stage 99 gives 0.
int Bucket(int stageId) {
    return stageId / 100 * 100;
}

}  // namespace

// The repository is borrowed, not owned, so one that is passed in must outlive this log.
StageScoreManager::StageScoreManager(std::string name, IsBetterScore isBetterScore,
                                     Storage::IKeyValueStoreRepository* repository)
    : name_(std::move(name)), isBetterScore_(std::move(isBetterScore)), repository_(repository) {
    // The default rule is strict: equalling the best score is not a new best.
    if (!isBetterScore_) isBetterScore_ = [](int64_t previous, int64_t score) { return score > previous; };
}

StageScoreManager& StageScoreManager::Default() {
    static StageScoreManager log("Normal");
    return log;
}

Storage::IKeyValueStoreRepository& StageScoreManager::Repo() {
    return repository_ ? *repository_ : KeyValueStore::Repo();
}

// Stage 150 of the log "Normal" is in "Normal.Normal.Til100". Changing this format or Bucket would
// leave results already saved under the old names unread.
std::string StageScoreManager::ScoreStoreName(int stageId) const {
    return name_ + "." + name_ + ".Til" + std::to_string(Bucket(stageId));
}

std::string StageScoreManager::StageName(int stageId) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", stageId);
    return name_ + ":" + digits;
}

KeyValueStore& StageScoreManager::ScoreStore(int stageId) {
    return Repo().Get(ScoreStoreName(stageId));
}
KeyValueStore& StageScoreManager::MetaDataStore() {
    return Repo().Get(name_ + ".MetaData");
}
// Free-form stage data has its own stores, so it can use the same stage number as key without
// overwriting the score set.
KeyValueStore& StageScoreManager::DataStore(int stageId) {
    return Repo().Get(name_ + "." + name_ + ".Data.Til" + std::to_string(Bucket(stageId)));
}

bool StageScoreManager::HasScoreSet(int stageId) {
    return ScoreStore(stageId).HasKey(std::to_string(stageId));
}

ScoreSet StageScoreManager::GetScoreSet(int stageId) {
    return ScoreStore(stageId).GetObject<ScoreSet>(std::to_string(stageId)).value_or(ScoreSet{});
}

// The default is for a stage without a stored set. StartStage and Fail store one too, so a stage
// that was played but never cleared answers with the set's own bestScore, 0.
int64_t StageScoreManager::GetBestScore(int stageId, int64_t defaultValue) {
    if (!HasScoreSet(stageId)) return defaultValue;
    return GetScoreSet(stageId).bestScore;
}

void StageScoreManager::Store(int stageId, const ScoreSet& set) {
    KeyValueStore& store = ScoreStore(stageId);
    store.SetMultiKeysScope([&] { store.SetObject(std::to_string(stageId), set); });
}

// Touches the stage log only; the user data manager counts the game when the run ends.
void StageScoreManager::StartStage(int stageId) {
    ScoreSet s = GetScoreSet(stageId);
    s.playCount += 1;
    s.isStartStageCalled = true;
    Store(stageId, s);
    KeyValueStore& meta = MetaDataStore();
    meta.SetMultiKeysScope([&] { meta.Set(kLastPlay, stageId); });
}

void StageScoreManager::Fail(int stageId) {
    ScoreSet s = GetScoreSet(stageId);
    // A run that StartStage announced is already counted. Fail after StartStage leaves playCount
    // at 1, while Fail alone raises it from 0 to 1.
    if (!s.isStartStageCalled) s.playCount += 1;
    s.isStartStageCalled = false;
    Store(stageId, s);
    KeyValueStore& meta = MetaDataStore();
    meta.SetMultiKeysScope([&] { meta.Set(kLastPlay, stageId); });
    if (CoorperateWithUserDataManager) User::UserDataManager::Instance().IncrementGamePlayCount(1);
}

bool StageScoreManager::Success(int stageId, int64_t score, int continueCount) {
    bool better = false;
    ScoreSet s;
    // StartStage would have stored a set, so without one this run was not announced: it is counted
    // here as the first play, and the flag keeps its default of false.
    if (!HasScoreSet(stageId)) {
        s.playCount = 1;
        s.clearCount = 1;
        s.lastScore = s.totalScore = s.bestScore = score;
        s.lastContinueCount = s.totalContinueCount = continueCount;
    } else {
        s = GetScoreSet(stageId);
        s.clearCount += 1;
        s.lastScore = score;
        s.totalScore += score;
        s.totalContinueCount += continueCount;
        s.lastContinueCount = continueCount;
        if (!s.isStartStageCalled) s.playCount += 1;
        s.isStartStageCalled = false;
        // The rule needs the old best, so it is asked before bestScore is overwritten.
        if (isBetterScore_(s.bestScore, score)) {
            s.bestScore = score;
            better = true;
        }
    }
    Store(stageId, s);
    KeyValueStore& meta = MetaDataStore();
    meta.SetMultiKeysScope([&] {
        meta.Set(kLastPlay, stageId);
        meta.Set(kLastClear, stageId);
        // Replaying an earlier stage does not lower the maximum. The default of -1 lets stage 0
        // count as the first one cleared.
        if (stageId > meta.GetInt(kMaxClear, -1)) meta.Set(kMaxClear, stageId);
    });
    // continueCount must not be negative, since IncrementContinueCount throws on that, and by this
    // point the stage log is already written.
    if (CoorperateWithUserDataManager) {
        User::UserDataManager& user = User::UserDataManager::Instance();
        user.IncrementGamePlayCount(1);
        user.IncrementContinueCount(continueCount);
    }
    return better;
}

void StageScoreManager::SaveStageData(int stageId, const std::string& data) {
    DataStore(stageId).Set(std::to_string(stageId), data);
}

// The key is checked first so that stored empty text can be told apart from no data.
std::optional<std::string> StageScoreManager::LoadStageData(int stageId) {
    KeyValueStore& store = DataStore(stageId);
    const std::string key = std::to_string(stageId);
    if (!store.HasKey(key)) return std::nullopt;
    return store.GetString(key);
}

void StageScoreManager::DeleteStageData(int stageId) {
    DataStore(stageId).Remove(std::to_string(stageId));
}

int StageScoreManager::LastPlayStageID() {
    return MetaDataStore().GetInt(kLastPlay, -1);
}
int StageScoreManager::LastClearStageID() {
    return MetaDataStore().GetInt(kLastClear, -1);
}
int StageScoreManager::MaxClearStageID() {
    return MetaDataStore().GetInt(kMaxClear, -1);
}

}  // namespace HyperCasual::StageScore
