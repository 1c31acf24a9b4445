#include "bot/ResultWatcher.h"

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/game/ThisGameManager.h"
#include "player/core/PlayerProvider.h"
#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"

namespace bot {

using Orvik::ActorState;

void ResultWatcher::Snapshot() {
    if (auto* level = engine::GameObject::FindObjectOfType<Orvik::LevelManager>())
        level_ = level->CurrentLevel();
    if (auto* score = engine::GameObject::FindObjectOfType<Orvik::ScoreManager>())
        score_ = score->CurrentScore();
    if (auto* money = engine::GameObject::FindObjectOfType<Orvik::MoneyManager>())
        coins_ = money->TotalEarnMoney();
}

void ResultWatcher::Record(bool cleared) {
    ResultEntry e;
    e.level = level_;
    e.cleared = cleared;
    e.failureType = cleared ? std::string() : (failureType_.empty() ? "Crashed" : failureType_);
    e.score = score_ - startScore_;
    e.coins = coins_;
    e.continues = continues_;
    const uint64_t frame = engine::Time::frameCount();
    const double seconds = static_cast<double>(engine::Time::unscaledTime()) +
                           static_cast<double>(engine::Time::unscaledDeltaTime());
    e.frames = frame - report_.framesAtLastResult();
    e.simulatedSeconds = seconds - report_.secondsAtLastResult();
    report_.MarkResultAt(frame, seconds);
    report_.Add(e);
    engine::Debug::Log("result " + std::to_string(report_.results()) + ": level " + std::to_string(e.level) +
                       (cleared ? " cleared" : " failed (" + e.failureType + ")") + ", " +
                       std::to_string(e.continues) + " continues, " + std::to_string(e.frames) + " frames");
    continues_ = 0;
    // After the last clear the run goes on to the next level's start, so the level it earned is stored
    // as a player's tap on "Next" stores it; a failure's result comes with the scene it leaves.
    if (limitReached()) {
        if (cleared)
            quitAtNextScene_ = true;
        else
            engine::Application::Quit();
    }
}

void ResultWatcher::EndFrame() {
    Orvik::ThisGameManager* manager = manager_.get();
    if (quitAtNextScene_) {
        if (!manager && engine::GameObject::FindObjectOfType<Orvik::ThisGameManager>())
            engine::Application::Quit();
        return;
    }
    if (limitReached()) return;
    if (!manager) {
        // A scene was left (or none was there yet). Leaving after a failure that was not continued is its
        // result.
        manager = engine::GameObject::FindObjectOfType<Orvik::ThisGameManager>();
        if (!manager) return;
        if (phase_ == Phase::Failed) Record(false);
        manager_ = manager;
        phase_ = Phase::Waiting;
        continues_ = 0;
        seenContinued_ = 0;
        failureType_.clear();
        Snapshot();
        startScore_ = score_;
    }
    Orvik::PlayerProvider* player = manager->Player();
    if (!player || !manager->HasStarted()) return;
    const ActorState::State state = player->MyState();
    switch (phase_) {
        case Phase::Waiting:
            if (state == ActorState::State::Operational) phase_ = Phase::Playing;
            break;
        case Phase::Playing:
            if (state == ActorState::State::Goal) {
                Snapshot();
                phase_ = Phase::Cleared;
                Record(true);
            } else if (state == ActorState::State::Ignore) {
                // Nothing scores while the car is inert, so the attempt's score and coins are final here.
                Snapshot();
                phase_ = Phase::Failed;
                failureType_ = player->FailureType();
            }
            break;
        case Phase::Failed:
            // The fall's key is set a moment after the car stops.
            if (!player->FailureType().empty() && failureType_ != player->FailureType()) {
                failureType_ = player->FailureType();
                engine::Debug::Log("level " + std::to_string(level_) + ": the run stopped (" + failureType_ +
                                   ")");
            }
            if (manager->ContinuedCount() > seenContinued_) {
                seenContinued_ = manager->ContinuedCount();
                continues_ += 1;
                phase_ = Phase::Waiting;
            }
            break;
        case Phase::Cleared:
            break;
    }
}

}  // namespace bot
