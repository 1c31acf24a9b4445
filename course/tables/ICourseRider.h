#pragma once
// What the course needs of whatever drives along it: the player's car in a run, the preview camera when
// a course is only looked at. The course sits below the car in the build, so it talks to it through this.

#include <functional>

namespace engine {
class Transform;
}

namespace Orvik {

class BaseFloor;

class ICourseRider {
  public:
    // The same values as the car's own state.
    enum class State : int { Ignore = 0, Operational = 1, Goal = 2 };

    virtual ~ICourseRider() = default;

    virtual State RiderState() const = 0;
    // The floor the rider is on; none before it is on the course.
    virtual BaseFloor* CurrentFloor() const = 0;
    virtual const engine::Transform* RiderTrans() const = 0;
    // `onDrive` when driving starts or resumes (activation, revival), `onHalt` when it stops (a crash).
    virtual void SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) = 0;
    // `onRevived` once a revived rider stands at its revival pose again; a rider that is never revived
    // ignores it.
    virtual void SubscribeRevival(std::function<void()> onRevived) { (void)onRevived; }
    // The rider drove into the ground below the course.
    virtual void OnCrashedWall() = 0;
    // The rider collected the whole of a coin group that earns a praise.
    virtual void OnPraise() {}
};

}  // namespace Orvik
