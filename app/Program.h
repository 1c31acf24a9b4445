#pragma once

#include "app/Options.h"

namespace app {

// Sets up the engine and the game, runs the frame loop and returns the exit code.
int RunProgram(const Options& options);

}  // namespace app
