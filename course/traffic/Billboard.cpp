/*
 * Copies the main camera's direction once per call, so later camera turns are not followed.
 */
#include "course/traffic/Billboard.h"

#include "engine/core/Camera.h"

namespace Orvik {

void Billboard::StartBillboard() {
    isBillboard = true;
    if (engine::Camera* camera = engine::Camera::main())
        transform()->SetForward(camera->transform()->forward());
}

}  // namespace Orvik
