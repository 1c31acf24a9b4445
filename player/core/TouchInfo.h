#pragma once
// The touch phases the car consumes; 0..4 are the platform's own phase values.

namespace Orvik {

enum class TouchInfo : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4, None = 99 };

// Which screen dimension normalises touch positions.
enum class AdaptRatio : int { Height = 0, Width = 1 };

}  // namespace Orvik
