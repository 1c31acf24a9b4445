#pragma once
// The level-clear heading: "Level <n>\nPassed!" in the language in force, for the level just cleared.

#include "ui/parts/TextParts.h"

namespace Orvik {

class LevelClearPhrase : public TextParts {
  public:
    void OnActivate() override;

    static constexpr const char* kPassKey = "clear.pass";
    static constexpr const char* kPassEnglish = "Level {0}\nPassed!";
};

}  // namespace Orvik
