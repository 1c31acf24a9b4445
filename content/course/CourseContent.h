#pragma once
// The course's part of the game: its data assets and templates under their resource paths, and the
// objects a scene needs to lay a course (the stage manager with its builder, the pool, the ground and
// environment managers, the level manager, the sun and the backdrop).

namespace engine {
class Transform;
}

namespace Orvik {
class ICourseRider;
}

namespace content {

class CourseContent {
  public:
    // The tables, the environment and the templates; safe to call again (the last registration wins).
    static void Register();
    // Adds the course's objects to the scene being built. The rider, when given, is the car the builder
    // retires floors behind.
    static void AddToScene(Orvik::ICourseRider* rider = nullptr);
};

}  // namespace content
