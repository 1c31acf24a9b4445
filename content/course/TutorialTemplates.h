#pragma once
// The first course's lesson floors: "Tutorial_start", a road whose side road is busy until the player
// lets go, with the hint sign, the time stop and the stretch before it; "Tutorial_end", the plain floor
// after it.

namespace content {

class TutorialTemplates {
  public:
    static constexpr const char* TutorialStart = "Course/Floors/TutorialStart";
    static constexpr const char* TutorialEnd = "Course/Floors/TutorialEnd";

    // Where the lesson's pieces lie before the road, along the course (the floor's centre is 0).
    static constexpr float kCoverFrom = -17.0f, kCoverTo = -9.0f;
    static constexpr float kStopAt = -8.5f;
    static constexpr float kSignAt = -6.0f;

    static void Register();
};

}  // namespace content
