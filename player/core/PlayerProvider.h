#pragma once
// The player's car as the rest of the game sees it. The game manager prepares, initialises, activates and
// revives it; the course, the camera, the coins and the goal ask it for its state and position and report
// hits to it; and every reaction of the car to the world goes out as one of its fourteen events, to which
// its own components and a few outside listeners subscribe. Events with no subscribers are not raised.

#include <string>
#include <vector>

#include "course/tables/ICourseRider.h"
#include "engine/core/Event.h"
#include "player/core/ActorProvider.h"
#include "player/core/ActorState.h"
#include "player/core/PlayerState.h"

namespace engine {
class Collider;
}

namespace Orvik {

class BaseFloor;
class MapObject;
class PlayerModel;
class PlayerMover;
class PlayerEffect;
class PlayerCollider;
class PlayerOperationObserver;
class PlayerTail;
class PlayerAxcelSoundController;

class PlayerProvider : public ActorProvider, public ICourseRider {
  public:
    PlayerProvider() = default;
    // A copy (from the car's template) links its own components when it wakes.
    PlayerProvider(const PlayerProvider& other) : ActorProvider(other) {}

    // The failure keys the continue panel shows.
    static constexpr const char* kCrashedKey = "Crashed";
    static constexpr const char* kSubmergedKey = "Submerged";
    static constexpr const char* kFrameOutKey = "FrameOut";

    // The obstacle (its placed object) or none, and the speed rate 0..1 before the stop.
    using Opponent = MapObject*;

    engine::Event<> onBlowUpAction;
    engine::Event<> onActivateAction;
    engine::Event<Opponent, float> onDeactivateAction;
    engine::Event<> onReactivateAction;
    engine::Event<> onGoalAction;
    engine::Event<> onJumpAction;
    engine::Event<> onLandAction;
    engine::Event<> onPowerUpAction;
    engine::Event<> onBecomeNormalAction;
    // The speed rate 0..1 when the finger was lifted.
    engine::Event<float> onBrakeAction;
    // True when braking ends because the car moves again (finger down, goal), false when it came to rest.
    engine::Event<bool> onEndBrakeAction;
    engine::Event<> onCrashedWallAction;
    engine::Event<> onCrashedObstacleAction;
    engine::Event<> onSubmergedAction;

    bool IsAir = false;

    // The game manager's calls, in the order of a run. Prepare subscribes everything again: call it once
    // per car object.
    void Prepare();
    void Init() override;
    void Activate() override;
    void Deactivate() override;
    void Deactivate(Opponent oppObstacle);
    void Reactivate() override;

    // Reports from the world.
    void OnCollideEnter(engine::Transform* coll) override;
    void OnCrashedWall() override;
    void OnSubmerged();
    void OnFrameOut();
    void OnGoal();
    // From the hold gauge: power-up mode starts / ends (each does nothing when already in that mode).
    void PowerUp();
    void BecomeNormal();
    // From the mover.
    void OnBrake(float speedRate);
    void OnEndBrake(bool isMove);
    void UpdateOperationState(TouchInfo touchInfo, engine::Vector2 normalizedDistanceToDrag,
                              engine::Vector2 normalizedDistanceToPrevTapPos, float touchTime) override;

    ActorState::State MyState() const;
    PlayerState::Mode MyMode() const;
    // The car counts as active while it is not inert.
    bool IsActive() const { return MyState() != ActorState::State::Ignore; }
    engine::Vector3 MyWorldPos() const;
    float CurrentSpeedRate() const;
    BaseFloor* CurrentFloor() const override;

    // The failure key of the last run-ending failure ("Crashed", "Submerged", "FrameOut"); the continue
    // panel reads it. Empty until a failure.
    const std::string& FailureType() const { return failureType; }

    PlayerState* GetPlayerState() const { return playerState; }
    PlayerModel* GetPlayerModel() const { return playerModel; }
    PlayerMover* GetPlayerMover() const { return playerMover; }
    PlayerEffect* GetPlayerEffect() const { return playerEffect; }
    PlayerCollider* GetPlayerCollider() const { return playerCollider; }
    PlayerOperationObserver* GetOperationObserver() const { return operationObserver; }
    PlayerTail* GetPlayerTail() const { return playerTail; }
    PlayerAxcelSoundController* GetAxcelSound() const { return axcelSound; }

    // The course's view of the car.
    ICourseRider::State RiderState() const override;
    const engine::Transform* RiderTrans() const override;
    // Drive on activation and revival, halt on every deactivation.
    void SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) override;
    void SubscribeRevival(std::function<void()> onRevived) override;
    void OnPraise() override;
    // From the model, once the car stands at its revival pose.
    void OnRevivalPose();

    // Radius around the revival point cleared of traffic at a revival.
    static constexpr float kReviveClearRadius = 5.0f;
    // Scaled seconds between a fall and the game over.
    static constexpr float kAfterActionDelay = 0.5f;
    // Seconds the ground must stay lost before the car counts as airborne.
    static constexpr float kTakeOffDelay = 0.2f;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void OnCollide(MapObject* oppObstacle, engine::Transform* coll);
    void CrashedObstacle();
    void DoAfterAction(float delay);
    engine::Routine AfterAction(float delay);
    void CheckGround();
    void Jump();
    void Land();
    engine::Routine TakeOff();
    void StopCor(engine::Coroutine& cor);

    PlayerState* playerState = nullptr;
    PlayerModel* playerModel = nullptr;
    PlayerMover* playerMover = nullptr;
    PlayerEffect* playerEffect = nullptr;
    PlayerCollider* playerCollider = nullptr;
    PlayerOperationObserver* operationObserver = nullptr;
    PlayerTail* playerTail = nullptr;
    PlayerAxcelSoundController* axcelSound = nullptr;

    bool prevState = true;
    bool prevIsAir = false;
    engine::Coroutine jumpCor;
    engine::Coroutine afterActionCor;
    std::string failureType;
    std::vector<engine::Collider*> overlapBuffer;
    std::vector<std::function<void()>> revivalListeners;
};

}  // namespace Orvik
