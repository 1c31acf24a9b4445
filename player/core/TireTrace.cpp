/*
 * Controls the trail renderer that Awake finds on the same object; without one, switching and
 * width calls do nothing, while the offset still moves the transform.
 */
#include "player/core/TireTrace.h"

#include "engine/core/GameObject.h"
#include "engine/render/TrailRenderer.h"

namespace Orvik {

void TireTrace::Awake() {
    trail = GetComponent<engine::TrailRenderer>();
}

void TireTrace::Activate() {
    engine::TrailRenderer* t = trail.get();
    if (!t) return;
    // Cleared before it is enabled, so no old mark shows when the ribbon comes back.
    t->Clear();
    t->SetEnabled(true);
}

void TireTrace::Deactivate() {
    if (engine::TrailRenderer* t = trail.get()) t->SetEnabled(false);
}

void TireTrace::UpdateLineWidth(float width) {
    if (engine::TrailRenderer* t = trail.get()) {
        t->startWidth = width;
        t->endWidth = width;
    }
}

void TireTrace::UpdateDistance(float dis) {
    engine::Vector3 p = transform()->localPosition();
    p.x = dis;
    transform()->SetLocalPosition(p);
}

}  // namespace Orvik
