#pragma once
// The camera actions by kind. Callers pass these by value: never renumber.

#include <cstdint>
#include <string>

namespace Orvik {

enum class CameraFunctionType : int32_t { ZOOM_IN = 0, ZOOM_OUT = 1, SHAKE = 2 };

// "ZOOM_IN", "ZOOM_OUT", "SHAKE", or the number for a value outside the kinds.
std::string CameraFunctionTypeName(CameraFunctionType type);

}  // namespace Orvik
