/*
 * Swaps the car's smoke and trail between normal and powered-up looks, and shows skid marks while
 * braking. After Prepare it is driven by the provider's events, apart from Init, which the
 * provider calls directly.
 */
#include "player/core/PlayerTail.h"

#include "camera/effects/BaseEffect.h"
#include "engine/core/GameObject.h"
#include "framework/core/MapObject.h"
#include "player/core/PlayerProvider.h"
#include "player/core/PlayerTrace.h"

namespace Orvik {

void PlayerTail::OnCloned(const engine::CloneMap& map) {
    normalSmoke = map.Map(normalSmoke);
    powerUpSmoke = map.Map(powerUpSmoke);
    brakeTrace = map.Map(brakeTrace);
    powerTrace = map.Map(powerTrace);
}

void PlayerTail::Prepare(PlayerProvider* owner) {
    owner->onBrakeAction += [this](float rate) { OnBrake(rate); };
    owner->onEndBrakeAction += [this](bool isMove) { OnEndBrake(isMove); };
    owner->onBecomeNormalAction += [this] { BecomeNormal(); };
    owner->onPowerUpAction += [this] { PowerUp(); };
    owner->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
}

void PlayerTail::Init() {
    // Called directly because PlayerState resets its mode in its own Init without raising the
    // event, so the looks would otherwise stay powered up.
    BecomeNormal();
}

void PlayerTail::BecomeNormal() {
    if (BaseEffect* e = powerUpSmoke.get()) e->Stop();
    if (BaseEffect* e = normalSmoke.get()) e->Play();
    if (PlayerTrace* t = powerTrace.get()) t->Deactivate();
}

// Mirrors BecomeNormal: one smoke stops before the other plays, so the two looks do not run
// together.
void PlayerTail::PowerUp() {
    if (BaseEffect* e = normalSmoke.get()) e->Stop();
    if (BaseEffect* e = powerUpSmoke.get()) e->Play();
    if (PlayerTrace* t = powerTrace.get()) t->Activate();
}

void PlayerTail::OnBrake(float) {
    if (PlayerTrace* t = brakeTrace.get()) t->Activate();
}

void PlayerTail::OnEndBrake(bool isMove) {
    // A car that merely came to rest keeps its skid marks until it moves again.
    if (!isMove) return;
    if (PlayerTrace* t = brakeTrace.get()) t->Deactivate();
}

// Only a train hit removes the skid marks; other obstacles, and failures without an opponent,
// leave them as they are.
void PlayerTail::Deactivate(MapObject* opp, float) {
    if (opp && opp->MySpawnerType() == SpawnerType::Train)
        if (PlayerTrace* t = brakeTrace.get()) t->Deactivate();
}

}  // namespace Orvik
