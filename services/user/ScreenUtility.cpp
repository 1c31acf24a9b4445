/*
 * Classifies a screen by comparing width with height, so 1080 by 1920 is Portrait and two equal
 * sides, even 0 by 0, are Square.
 */
#include "services/user/ScreenUtility.h"

#include "engine/core/Application.h"

namespace HyperCasual {

ScreenUtility::ScreenFormat ScreenUtility::GetScreenFormat() {
    return GetScreenFormat(engine::Screen::width(), engine::Screen::height());
}

ScreenUtility::ScreenFormat ScreenUtility::GetScreenFormat(int width, int height) {
    if (width < height) return ScreenFormat::Portrait;
    if (width > height) return ScreenFormat::Landscape;
    return ScreenFormat::Square;
}

}  // namespace HyperCasual
