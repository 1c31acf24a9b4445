#pragma once
// The autopilot's judgement: once a frame it looks at what a player sees (the car, the traffic and
// trains around its path, the buttons on the screen) and says where the finger should be. It never
// moves the car; BotFinger turns its wish into touches through the same input path as a real finger.
//
// Driving: hold; let go when something moving would cross the car's path while the car is in it and
// the car can still stop before that place; hold on (commit) when it cannot. The speed of every
// vehicle is judged from how far it moved since the last frame, as an eye would, and the car's own
// stopping distance is learned from its own stops. A skill below 1 reacts late and now and then
// misjudges a gap.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
}
namespace Orvik {
class ThisGameManager;
}

namespace bot {

class BotPilot {
  public:
    struct Wish {
        bool down = false;
        float x = 0, y = 0;  // screen pixels, origin bottom-left
    };

    // `skill` 0..1; `seed` drives its mistakes only (the game's own random is left alone).
    BotPilot(float skill, uint32_t seed);

    // `time`: the frame's unscaled clock; the screen size in pixels.
    Wish Decide(double time, int screenWidth, int screenHeight);

    // The last frame's driving verdict: something would cross the car's path and the car can stop first.
    bool sawDanger() const { return sawDanger_; }

    // The driving judgement for a car at `pos` heading along `forward` at `speed`: true when it should let
    // go now. Called once a frame (it follows each vehicle's motion between calls).
    bool ShouldStop(double time, engine::Vector3 pos, engine::Vector3 forward, float speed);
    // Taps made on buttons by name, for the log and the tests.
    const std::vector<std::string>& taps() const { return taps_; }

    // Seconds ahead that the car's path is watched, and how far to each side.
    static constexpr float kLookAhead = 14.0f;
    static constexpr float kLookSide = 130.0f;

  private:
    struct Track {
        engine::Vector3 center;
        engine::Vector3 velocity;
        double time = 0;  // when `center` was seen
        bool hasVelocity = false;
    };
    struct Conflict {
        bool any = false;      // holding on would meet something in the path
        bool canStop = false;  // and the car can still stop before it
    };

    void ResetScene();
    bool WantsToHold(double time);
    Conflict Judge(double time, engine::Vector3 pos, engine::Vector3 forward, float speed);
    float TimeToTravel(float distance, float speed) const;
    float StoppingDistance(float speed) const;
    void LearnBraking(bool holding, engine::Vector3 pos, float speed);
    // A visible, interactable button of one of these names: its centre on screen.
    bool FindButton(std::initializer_list<const char*> names, engine::Vector2& centre,
                    std::string& which) const;
    // The rating request's background below its window, where a tap puts the request off.
    bool FindBesideRating(engine::Vector2& at) const;
    Wish Tap(double time, engine::Vector2 at, const std::string& name);

    float skill_ = 1.0f;
    std::mt19937 random_;
    engine::Ref<Orvik::ThisGameManager> manager_;
    bool sceneSeen_ = false;
    bool drove_ = false;  // the car was driving in this scene
    bool startPressed_ = false;
    bool cleared_ = false;        // the goal was reached in this scene
    bool awaitingTouch_ = false;  // revived, the car waits for a touch
    int seenContinued_ = 0;
    bool down_ = false;
    float x_ = 0, y_ = 0;
    engine::Vector3 lastPos_;
    double lastPosTime_ = 0;
    bool hasLastPos_ = false;
    float speed_ = 0;
    float topSpeed_ = 9.0f;  // the fastest the car was seen to go; a first guess until then
    // What each collider in the last look was doing; the look before is swapped in and reused, so that a
    // look allocates nothing once the lists have grown. A few dozen at most: searched in order.
    std::vector<std::pair<engine::Collider*, Track>> tracks_, seen_;
    std::vector<engine::Collider*> found_;
    bool sawDanger_ = false;
    // Reaction: the verdicts of the last frames, the finger following the one from `delay` ago. Kept in
    // order from `verdictsFront_`; the spent ones are dropped in bulk, so the list stops growing.
    std::vector<std::pair<double, bool>> verdicts_;
    size_t verdictsFront_ = 0;
    float reaction_ = 0;
    bool misjudging_ = false;  // this danger is being overlooked
    bool dangerBefore_ = false;
    // Learning the stop: where and how fast the car was when the finger lifted.
    bool braking_ = false;
    engine::Vector3 brakeFrom_;
    float brakeSpeed_ = 0;
    float brakeFactor_ = 0.32f;  // stopping distance per unit of speed; starts cautious
    // Taps on buttons: down one frame, up the next, then a pause for the screen to answer.
    int tapStage_ = 0;
    engine::Vector2 tapAt_;
    double tapReadyAt_ = 0;
    double nextLook_ = 0;
    bool adUp_ = false;
    bool rateUp_ = false;
    std::vector<std::string> taps_;
};

}  // namespace bot
