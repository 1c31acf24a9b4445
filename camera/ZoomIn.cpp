/*
 * Takes the camera's field of view at Awake as its start size.
 */
#include "camera/ZoomIn.h"

namespace Orvik {

void ZoomIn::Awake() {
    CameraAnimationFunction::Awake();
    functionType = CameraFunctionType::ZOOM_IN;
    if (auto* cam = TargetCamera()) startSize = cam->fieldOfView;
}

}  // namespace Orvik
