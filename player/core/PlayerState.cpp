/*
 * Keeps the car's life state and mode in step with its events. Activation makes the car drive,
 * deactivation makes it inert, and a revival leaves it inert until StayTap sees a touch. Init and
 * Deactivate stop that wait, so an old one cannot wake a car that has since been reset or stopped.
 */
#include "player/core/PlayerState.h"

#include "player/core/PlayerProvider.h"
#include "player/input/TapUtility.h"

namespace Orvik {

// Reactivate has no subscription here, so a revival has to call it directly.
void PlayerState::Prepare(PlayerProvider* provider) {
    provider->onActivateAction += [this] { Activate(); };
    provider->onBecomeNormalAction += [this] { BecomeNormal(); };
    provider->onPowerUpAction += [this] { PowerUp(); };
    provider->onDeactivateAction += [this](MapObject* opp, float rate) { Deactivate(opp, rate); };
    provider->onGoalAction += [this] { OnGoal(); };
}

void PlayerState::Init() {
    if (stayTapCor.IsRunning()) StopCoroutine(stayTapCor);
    myState = State::Ignore;
    myMode = Mode::Normal;
}

void PlayerState::Activate() {
    myState = State::Operational;
}

void PlayerState::Deactivate(MapObject*, float) {
    if (stayTapCor.IsRunning()) StopCoroutine(stayTapCor);
    myState = State::Ignore;
}

void PlayerState::Reactivate() {
    if (stayTapCor.IsRunning()) StopCoroutine(stayTapCor);
    stayTapCor = StartCoroutine(StayTap());
}

// Whatever phase ends the wait, even a lift, starts the car. Deactivate leaves the mode alone, so
// a power-up from before the stop ends here.
engine::Routine PlayerState::StayTap() {
    while (TapUtility::GetTouchInfo() == TouchInfo::None) co_await engine::NextFrame();
    myState = State::Operational;
    myMode = Mode::Normal;
}

void PlayerState::OnGoal() {
    myState = State::Goal;
    // Set directly: the power-up's looks stay on past the goal.
    myMode = Mode::Normal;
}

void PlayerState::BecomeNormal() {
    myMode = Mode::Normal;
}

void PlayerState::PowerUp() {
    myMode = Mode::PowerUp;
}

}  // namespace Orvik
