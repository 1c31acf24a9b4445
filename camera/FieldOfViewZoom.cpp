#include "camera/FieldOfViewZoom.h"

#include "engine/core/Debug.h"

namespace Orvik {

void FieldOfViewZoom::PlayAction(std::span<const float> conditions) {
    engine::Camera* cam = TargetCamera();
    if (!cam) return;
    if (conditions.size() < 2) {
        engine::Debug::LogError("error. wrong the amount of this parameter");
        return;
    }
    // Asking for the size it already has leaves a running zoom alone, ends included.
    if (cam->fieldOfView == conditions[1]) return;
    startSize = cam->fieldOfView;
    endSize = conditions[1];
    engine::Ref<engine::Camera> target(cam);
    Play(conditions[0], [this, target](float rate) {
        if (target) target->fieldOfView = startSize + (endSize - startSize) * rate;
    });
}

}  // namespace Orvik
