/*
 * Turns calls from the game and the world into events, with the car's life and mode held in
 * PlayerState, which changes them mostly by listening to those events. Awake finds the sibling
 * components, Prepare wires them, Init resets them and Activate starts the run. A failure goes
 * through Deactivate, after which IsActive is false and further reports are dropped until a
 * revival and a touch. While the car is active, Update also watches the ground and raises the jump
 * and land events.
 */
#include "player/core/PlayerProvider.h"

#include "player/core/PlayerTail.h"
#include "player/effects/PlayerAxcelSoundController.h"

#include "course/environment/MapModel.h"
#include "course/floors/BaseFloor.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "framework/core/MapObject.h"
#include "framework/game/GameManager.h"
#include "player/core/IPlayerObstacle.h"
#include "player/core/PlayerCollider.h"
#include "player/core/PlayerModel.h"
#include "player/effects/PlayerEffect.h"
#include "player/input/PlayerOperationObserver.h"
#include "player/movement/PlayerMover.h"

namespace Orvik {

using engine::Vector3;

namespace {

// The placed object behind a collider of the traffic: the model's owner, else the nearest one above.
MapObject* PlacedObjectOf(engine::Transform* node) {
    if (!node) return nullptr;
    if (auto* model = node->gameObject()->GetComponent<MapModel>())
        if (MapObject* obj = model->MapObj()) return obj;
    return node->gameObject()->GetComponentInParent<MapObject>();
}

void CallGameOver() {
    if (GameManager* manager = GameManager::Instance()) manager->GameOver();
}

}  // namespace

// A component the car lacks leaves its pointer null, so uses of these pointers are guarded and a
// reduced car still works.
void PlayerProvider::Awake() {
    playerState = GetComponent<PlayerState>();
    playerModel = GetComponent<PlayerModel>();
    playerMover = GetComponent<PlayerMover>();
    playerEffect = GetComponent<PlayerEffect>();
    playerCollider = GetComponent<PlayerCollider>();
    operationObserver = GetComponent<PlayerOperationObserver>();
    playerTail = GetComponent<PlayerTail>();
    axcelSound = GetComponent<PlayerAxcelSoundController>();
}

void PlayerProvider::Prepare() {
    if (operationObserver) operationObserver->Init(this, AdaptRatio::Width);
    if (playerState) playerState->Prepare(this);
    // The model comes before the collider because its Prepare builds the body whose capsule
    // PlayerCollider needs.
    if (playerModel) playerModel->Prepare(this);
    if (playerMover) playerMover->Prepare(this);
    if (playerEffect) playerEffect->Prepare(this);
    if (playerCollider) playerCollider->Prepare();
    if (playerTail) playerTail->Prepare(this);
    if (axcelSound) axcelSound->Prepare(this);
    if (GameManager* manager = GameManager::Instance()) manager->OnGoal += [this] { OnGoal(); };
}

void PlayerProvider::Init() {
    ActorProvider::Init();
    if (playerState) playerState->Init();
    if (playerModel) playerModel->Init();
    if (playerMover) playerMover->Init();
    if (playerEffect) playerEffect->Init();
    if (playerCollider) playerCollider->Init();
    if (playerTail) playerTail->Init();
    // A parked or reset car is silent until it sets off again.
    if (axcelSound) axcelSound->StopAxcel();
}

// Sets no state itself: PlayerState becomes operational by listening to the event. The ground
// flags restart as "on the ground", so a car activated over a gap goes through the normal take-off
// delay.
void PlayerProvider::Activate() {
    onActivateAction.Invoke();
    IsAir = false;
    prevIsAir = false;
    prevState = true;
}

void PlayerProvider::Deactivate() {
    Deactivate(nullptr);
}

void PlayerProvider::Deactivate(Opponent oppObstacle) {
    // Read before anything is told to stop, so model and listeners get the speed at the moment of
    // failure.
    const float speedRate = CurrentSpeedRate();
    // The model is called directly, ahead of the event, and does not subscribe to it.
    if (playerModel) playerModel->Deactivate(oppObstacle, speedRate);
    onDeactivateAction.Invoke(oppObstacle, speedRate);
}

// Clears traffic first, then drops a leftover power-up, then raises the event on which the model
// puts the car back at its pose.
void PlayerProvider::Reactivate() {
    // The car must not come back inside traffic.
    const Vector3 revivalPos = playerModel ? playerModel->PrevPos() : MyWorldPos();
    const uint32_t mask = engine::LayerMask::GetMask({"Obstacle"});
    engine::Physics::OverlapSphereNonAlloc(revivalPos, kReviveClearRadius, overlapBuffer, mask);
    for (engine::Collider* c : overlapBuffer)
        if (MapObject* obj = PlacedObjectOf(c->transform())) obj->Deactivate();
    if (MyMode() == PlayerState::Mode::PowerUp) BecomeNormal();
    if (onReactivateAction.HasSubscribers()) {
        onReactivateAction.Invoke();
        // Comes after the event, so the car is already placed when PlayerState starts waiting for
        // a touch. Until that touch it stays inert and ignores hits.
        if (playerState) playerState->Reactivate();
    }
}

void PlayerProvider::OnCollideEnter(engine::Transform* coll) {
    // The activity check also drops further contacts of the same crash, since the first one has
    // already made the car inert.
    if (!IsActive() || !coll || !coll->gameObject()->CompareTag("Obstacle")) return;
    OnCollide(PlacedObjectOf(coll), coll);
}

void PlayerProvider::OnCollide(MapObject* oppObstacle, engine::Transform* coll) {
    // A power-up absorbs one hit: the car blows the obstacle event, falls back to normal mode and
    // drives on without being deactivated.
    if (MyMode() == PlayerState::Mode::PowerUp) {
        onBlowUpAction.Invoke();
        BecomeNormal();
        return;
    }
    CrashedObstacle();
    Deactivate(oppObstacle);
    // The obstacle's own reaction ends the run; something tagged as traffic without one still must.
    auto* reaction = dynamic_cast<IPlayerObstacle*>(oppObstacle);
    // The placed object may not implement the reaction itself, so the search goes on upwards from
    // the collider that was hit.
    if (!reaction && coll) reaction = coll->gameObject()->GetComponentInParent<IPlayerObstacle>();
    if (reaction)
        reaction->OnCrashToPlayer(transform());
    else
        CallGameOver();
}

void PlayerProvider::CrashedObstacle() {
    if (!onCrashedObstacleAction.HasSubscribers()) return;
    onCrashedObstacleAction.Invoke();
    failureType = kCrashedKey;
}

void PlayerProvider::OnCrashedWall() {
    if (!IsActive()) return;
    // Raised first so the model can choose the cliff floor to revive on; the Deactivate below
    // passes no opponent and leaves that pose alone.
    onCrashedWallAction.Invoke();
    if (MyMode() == PlayerState::Mode::PowerUp) BecomeNormal();
    Deactivate();
    DoAfterAction(kAfterActionDelay);
}

void PlayerProvider::OnSubmerged() {
    if (!IsActive()) return;
    onSubmergedAction.Invoke();
    if (MyMode() == PlayerState::Mode::PowerUp) BecomeNormal();
    Deactivate();
    DoAfterAction(kAfterActionDelay);
}

// Unlike a fall, this keeps the car's present pose for the revival, sets its key at once and does
// not request the game over itself.
void PlayerProvider::OnFrameOut() {
    if (!IsActive()) return;
    if (MyMode() == PlayerState::Mode::PowerUp) BecomeNormal();
    if (playerModel) playerModel->OnFrameOut();
    failureType = kFrameOutKey;
    Deactivate();
}

void PlayerProvider::DoAfterAction(float delay) {
    // Stops a pending delay so that two failures in a row lead to one game over.
    StopCor(afterActionCor);
    afterActionCor = StartCoroutine(AfterAction(delay));
}

engine::Routine PlayerProvider::AfterAction(float delay) {
    co_await engine::Wait(delay);
    // Both the ground and the water show as a fall.
    failureType = kSubmergedKey;
    CallGameOver();
}

void PlayerProvider::OnGoal() {
    onGoalAction.Invoke();
}

void PlayerProvider::PowerUp() {
    // The mode itself is changed by PlayerState, which listens to this event; the check keeps a
    // repeated call from restarting the effects.
    if (MyMode() != PlayerState::Mode::PowerUp) onPowerUpAction.Invoke();
}

void PlayerProvider::BecomeNormal() {
    if (MyMode() != PlayerState::Mode::Normal) onBecomeNormalAction.Invoke();
}

void PlayerProvider::OnBrake(float speedRate) {
    onBrakeAction.Invoke(speedRate);
}

void PlayerProvider::OnEndBrake(bool isMove) {
    onEndBrakeAction.Invoke(isMove);
}

void PlayerProvider::UpdateOperationState(TouchInfo touchInfo, engine::Vector2 normalizedDistanceToDrag,
                                          engine::Vector2 normalizedDistanceToPrevTapPos, float touchTime) {
    if (playerMover)
        playerMover->UpdateUpdateOperationState(touchInfo, normalizedDistanceToDrag,
                                                normalizedDistanceToPrevTapPos, touchTime);
}

ActorState::State PlayerProvider::MyState() const {
    // Without a PlayerState the car counts as inert, so IsActive is false and Update does nothing.
    return playerState ? playerState->MyState() : ActorState::State::Ignore;
}

PlayerState::Mode PlayerProvider::MyMode() const {
    return playerState ? playerState->MyMode() : PlayerState::Mode::Normal;
}

Vector3 PlayerProvider::MyWorldPos() const {
    return transform()->position();
}

float PlayerProvider::CurrentSpeedRate() const {
    return playerMover ? playerMover->CurrentSpeedRate() : 0.0f;
}

BaseFloor* PlayerProvider::CurrentFloor() const {
    return playerMover ? playerMover->CurrentFloor() : nullptr;
}

ICourseRider::State PlayerProvider::RiderState() const {
    // The cast carries the number over unchanged, so both enums must keep matching values.
    return static_cast<ICourseRider::State>(MyState());
}

const engine::Transform* PlayerProvider::RiderTrans() const {
    return transform();
}

void PlayerProvider::SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) {
    onActivateAction += onDrive;
    // The callback is copied into the first event and only then moved into this one; swapping the
    // two lines would store an empty function.
    onReactivateAction += std::move(onDrive);
    onDeactivateAction += [halt = std::move(onHalt)](Opponent, float) { halt(); };
}

void PlayerProvider::SubscribeRevival(std::function<void()> onRevived) {
    // Empty callbacks are dropped because calling one would throw in OnRevivalPose.
    if (onRevived) revivalListeners.push_back(std::move(onRevived));
}

void PlayerProvider::OnPraise() {
    if (playerEffect) playerEffect->OnPraise();
}

void PlayerProvider::OnRevivalPose() {
    for (const auto& listener : revivalListeners) listener();
}

void PlayerProvider::Update() {
    if (IsActive()) CheckGround();
}

void PlayerProvider::CheckGround() {
    const uint32_t mask = engine::LayerMask::GetMask({"Floor"});
    const Vector3 p = MyWorldPos() + Vector3::up();
    engine::RaycastHit hit;
    // Each cast starts 1 above the car with radius 0.5 and travels 0.72, so it reaches 1 - 0.72 -
    // 0.5 = 0.22 below the car's origin. The two are offset 0.37 along the world z axis, and
    // ground under either one is enough.
    bool ground =
        engine::Physics::SphereCast(p + Vector3::back() * 0.37f, 0.5f, Vector3::down(), hit, 0.72f, mask);
    if (!ground)
        ground = engine::Physics::SphereCast(p + Vector3::forward() * 0.37f, 0.5f, Vector3::down(), hit,
                                             0.72f, mask);
    // The ground coming back before the take-off delay is over means the car never left it.
    if (ground && jumpCor.IsRunning()) StopCor(jumpCor);
    // Acts on changes only. When the ground goes, prevState turns false and Jump starts; the next
    // frames match and return here, so the delay is not restarted. Once TakeOff sets IsAir the
    // flags differ again, but neither branch applies until ground returns and Land runs.
    if (ground == prevState && IsAir == prevIsAir) return;
    prevState = ground;
    prevIsAir = IsAir;
    if (IsAir && ground)
        Land();
    else if (!ground && !IsAir)
        Jump();
}

void PlayerProvider::Jump() {
    StopCor(jumpCor);
    jumpCor = StartCoroutine(TakeOff());
}

engine::Routine PlayerProvider::TakeOff() {
    float timer = 0;
    // Counts frame times up to 0.2 seconds; with frames of 0.06 it ends on the fourth, at 0.24.
    while (timer / kTakeOffDelay < 1.0f) {
        co_await engine::NextFrame();
        timer += engine::Time::deltaTime();
    }
    // The car may have crashed or fallen during the wait, and then no jump is raised.
    if (!IsActive()) co_return;
    IsAir = true;
    onJumpAction.Invoke();
}

void PlayerProvider::Land() {
    IsAir = false;
    StopCor(jumpCor);
    onLandAction.Invoke();
}

void PlayerProvider::StopCor(engine::Coroutine& cor) {
    if (cor.IsRunning()) StopCoroutine(cor);
}

}  // namespace Orvik
