/*
 * Adds roof lamps to the car skin by running each base step first and then switching the lamps, if
 * the model has any.
 */
#include "skins/Patcar.h"

#include "course/traffic/PatLamp.h"

namespace Orvik {

void Patcar::Awake() {
    CarSkin::Awake();
    // The copy constructor does not carry this pointer over, so a copied car finds its own lamps
    // here.
    patLamp = GetComponentInChildren<PatLamp>(true);
}

bool Patcar::IsFlashing() const {
    return patLamp && patLamp->IsFlashing();
}

void Patcar::OnActivate() {
    CarSkin::OnActivate();
    if (patLamp) patLamp->Activate();
}

// Also reached through CarSkin::Deactivate, so a crash stops the lamps too.
void Patcar::OnDeactivate() {
    CarSkin::OnDeactivate();
    if (patLamp) patLamp->Deactivate();
}

}  // namespace Orvik
