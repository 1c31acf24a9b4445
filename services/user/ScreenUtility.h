#pragma once
// Which way the screen is held.

namespace HyperCasual {

class ScreenUtility {
  public:
    enum class ScreenFormat { Portrait = 0, Square = 1, Landscape = 2 };
    // From the engine's screen size.
    static ScreenFormat GetScreenFormat();
    static ScreenFormat GetScreenFormat(int width, int height);
};

}  // namespace HyperCasual
