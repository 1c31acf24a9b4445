#pragma once
// The scripted finger of `--touch`: a comma-separated list of steps, each a verb, "@", a time in seconds
// on the game's clock (unscaled: frames x 1/60 s in a headless run) and optionally ":" and a position in
// screen pixels (origin bottom-left):
//
//   down@1.0,up@2.5                 hold from 1 s to 2.5 s at the centre of the screen
//   down@0.5:270,300,move@1:270,600,up@1.2
//
// Verbs: `down` (the finger touches), `move` (it slides while down; needs a position), `up` (it lifts).
// Without a position a step keeps the finger's last position (the screen centre at first). Times must
// not go backwards; down while down, and move or up while up, are errors. Spaces around items are
// allowed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct TouchStep {
    enum class Action { Down, Move, Up };
    Action action = Action::Down;
    double time = 0;
    bool hasPosition = false;
    float x = 0, y = 0;
};

class TouchScript {
  public:
    // The script, or nothing with a message naming the step and what is wrong in `error`.
    static std::optional<TouchScript> Parse(std::string_view text, std::string* error);

    const std::vector<TouchStep>& steps() const { return steps_; }

  private:
    std::vector<TouchStep> steps_;
};

}  // namespace platform
