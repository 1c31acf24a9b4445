/*
 * Turns an action kind into text, as used in log messages.
 */
#include "camera/CameraFunctionType.h"

namespace Orvik {

std::string CameraFunctionTypeName(CameraFunctionType type) {
    switch (type) {
        case CameraFunctionType::ZOOM_IN:
            return "ZOOM_IN";
        case CameraFunctionType::ZOOM_OUT:
            return "ZOOM_OUT";
        case CameraFunctionType::SHAKE:
            return "SHAKE";
    }
    // Reached only by a value cast from outside the enum: 7 gives "7".
    return std::to_string(static_cast<int32_t>(type));
}

}  // namespace Orvik
