#pragma once
// Looks at a level's course before the car exists: a point drives along the course at the car's top
// speed, taking the floors' own hand-over from floor to floor, so the builder lays floors ahead and
// retires them behind; the camera follows it as it would follow the car. At the end of the run-out the
// scene starts over.

#include <functional>

#include "course/tables/ICourseRider.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace content {

class CoursePreview : public engine::MonoBehaviour, public Orvik::ICourseRider {
  public:
    static constexpr const char* SceneName = "CoursePreview";

    CoursePreview() = default;
    CoursePreview(const CoursePreview& other)
        : engine::MonoBehaviour(other), level(other.level), speed(other.speed) {}

    // Registers the preview scene of a level with the scene manager.
    static void RegisterScene(int level);
    // Builds the preview scene (what a load of it runs).
    static void BuildScene(int level);

    State RiderState() const override { return state; }
    Orvik::BaseFloor* CurrentFloor() const override { return floor.get(); }
    const engine::Transform* RiderTrans() const override { return transform(); }
    void SubscribeRide(std::function<void()> onDrive, std::function<void()> onHalt) override;
    void OnCrashedWall() override {}

    int FloorsReached() const { return floorsReached; }
    bool IsFinished() const { return finished; }

    // Designer values.
    int level = 0;
    float speed = 9.0f;
    // Start the scene over at the end of the run-out.
    bool loop = true;

  protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    void HandOver();
    float GroundHeight() const;

    State state = State::Ignore;
    engine::Ref<Orvik::BaseFloor> floor;
    engine::Ref<engine::Camera> camera;
    engine::Event<> onDrive, onHalt;
    int floorsReached = 0;
    bool finished = false;
};

}  // namespace content
