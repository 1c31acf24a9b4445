#pragma once
// A trigger at one end of a diagonal lane that steers the car through the turn: entering the start point
// puts the car on the lane's floor and turns it onto the lane; the end point turns it back onto the
// course, and once the car has driven out of it the floor is done.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Orvik {

class BaseFloor;

class TurnaroundPoint : public engine::MonoBehaviour {
  public:
    using Vector3 = engine::Vector3;

    TurnaroundPoint() = default;
    TurnaroundPoint(const TurnaroundPoint& other) : engine::MonoBehaviour(other) {}

    // Re-armed each time its floor is laid.
    void Activate(BaseFloor* floor, bool start);
    // The car comes in along `direct`.
    void SetEnter(Vector3 direct);
    // The car goes out along `direct`.
    void SetExit(Vector3 direct);
    // The heading for the car while it is inside: from its way in towards the exit point and direction.
    Vector3 GetForward();

    bool IsPassed() const { return isPassed; }
    // The car is inside this point.
    bool ExitPlayer() const { return exitPlayer; }
    bool IsStart() const { return isStart; }
    float Rate() const { return rate; }
    Vector3 StartPos() const { return startPos; }
    Vector3 StartDirect() const { return startDirect; }
    Vector3 ExitPoint() const { return exitPoint; }
    Vector3 ExitDirect() const { return exitDirect; }
    BaseFloor* MyFloor() const { return myFloor.get(); }

  protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

  private:
    engine::Collider* myColl = nullptr;
    engine::Ref<BaseFloor> myFloor;
    bool isStart = true;
    Vector3 startPos, startDirect, exitPoint, exitDirect;
    float maxDistance = 0;
    float rate = 0;
    engine::Ref<const engine::Transform> playerTrans;
    bool isPassed = false;
    bool exitPlayer = false;
};

}  // namespace Orvik
