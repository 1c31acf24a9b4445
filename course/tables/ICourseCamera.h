#pragma once
// What the course asks of the tracking camera: to stop following the car when it falls or drives into
// the ground. The camera sits above the course in the build, so the course talks to it through this.

namespace Orvik {

class ICourseCamera {
  public:
    virtual ~ICourseCamera() = default;
    virtual void UpdateIsTracking(bool isTracking) = 0;
};

}  // namespace Orvik
