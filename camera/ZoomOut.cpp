/*
 * Takes the camera's field of view at Awake as its end size.
 */
#include "camera/ZoomOut.h"

namespace Orvik {

void ZoomOut::Awake() {
    CameraAnimationFunction::Awake();
    functionType = CameraFunctionType::ZOOM_OUT;
    if (auto* cam = TargetCamera()) endSize = cam->fieldOfView;
}

}  // namespace Orvik
