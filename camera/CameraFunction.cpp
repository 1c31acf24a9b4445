/*
 * Settles at Awake which camera an action works on in its later calls.
 */
#include "camera/CameraFunction.h"

#include "engine/core/GameObject.h"

namespace Orvik {

void CameraFunction::Awake() {
    if (targetCamera) return;
    targetCamera = engine::Camera::main();
    if (!targetCamera) targetCamera = GetComponent<engine::Camera>();
}

}  // namespace Orvik
