#pragma once
// Watches the game's run from outside and writes down each result: a clear when the car reaches the
// goal, a failure when the scene is left after a crash, a fall or a frame-out that was not continued.
// A continue is counted on the result that follows it. It only reads what the game shows (the car's
// state, the level, the score, the coins), once a frame after everything else ran, and it outlives
// scene loads, so it needs no hook in the game's flow.
//
//   bot::RunReport report;
//   runtime.AddSystem(std::make_unique<bot::ResultWatcher>(report, options.levels));

#include <cstdint>
#include <string>

#include "bot/RunReport.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"

namespace Orvik {
class ThisGameManager;
}

namespace bot {

class ResultWatcher final : public engine::EngineSystem {
  public:
    // `levels`: quit the program after this many results (after a clear, once the next level's scene is
    // there); 0: never.
    ResultWatcher(RunReport& report, int levels) : report_(report), levels_(levels) {}

    void EndFrame() override;

    bool limitReached() const { return levels_ > 0 && report_.results() >= levels_; }

  private:
    enum class Phase { Waiting, Playing, Failed, Cleared };
    void Record(bool cleared);
    void Snapshot();

    RunReport& report_;
    int levels_ = 0;
    bool quitAtNextScene_ = false;
    engine::Ref<Orvik::ThisGameManager> manager_;
    Phase phase_ = Phase::Waiting;
    int level_ = 0;
    int startScore_ = 0;
    int score_ = 0;
    int coins_ = 0;
    int continues_ = 0;
    int seenContinued_ = 0;
    std::string failureType_;
};

}  // namespace bot
