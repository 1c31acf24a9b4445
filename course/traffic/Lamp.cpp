/*
 * Lights the first two child renderers in opposition; StartFrash must come before Frash, because
 * Frash only inverts each lamp and would blink both together from the dark state that Init leaves.
 */
#include "course/traffic/Lamp.h"

#include "engine/render/Renderer.h"

namespace Orvik {

void Lamp::Awake() {
    lamps = GetComponentsInChildren<engine::Renderer>(true);
    Init();
}

void Lamp::Init() {
    for (engine::Renderer* r : lamps) r->SetEnabled(false);
}

void Lamp::StartFrash() {
    if (lamps.size() < 2) return;
    lamps[0]->SetEnabled(true);
    lamps[1]->SetEnabled(false);
}

void Lamp::Frash() {
    if (lamps.size() < 2) return;
    lamps[0]->SetEnabled(!lamps[0]->enabled());
    lamps[1]->SetEnabled(!lamps[1]->enabled());
}

void Lamp::EndFrash() {
    Init();
}

bool Lamp::IsLit(int i) const {
    return i >= 0 && i < static_cast<int>(lamps.size()) && lamps[static_cast<size_t>(i)]->enabled();
}

}  // namespace Orvik
