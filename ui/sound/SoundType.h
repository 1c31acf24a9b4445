#pragma once

namespace Orvik {

enum class SoundType { SE = 0, BGM = 1 };

}  // namespace Orvik
