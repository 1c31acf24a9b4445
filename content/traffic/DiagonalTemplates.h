#pragma once
// The diagonal floors as a designer would lay them out: the billiards lanes (plain, with traffic, with a
// railway), the bridge over water, the horizontal and three-line roads and the roundabout with its
// island, their turnaround triggers and the roundabout's traffic spawner. Registered under their
// resource paths and built on first use.

namespace content {

class DiagonalTemplates {
  public:
    static constexpr const char* BilliardsRoad = "Course/Floors/BilliardsRoad";
    static constexpr const char* BilliardsTrainRoad = "Course/Floors/BilliardsTrainRoad";
    static constexpr const char* Bridge = "Course/Floors/Bridge";
    static constexpr const char* HorizontalRoad = "Course/Floors/HorizontalRoad";
    static constexpr const char* ThreeLineRoad = "Course/Floors/ThreeLineRoad";
    static constexpr const char* Roundabout = "Course/Floors/Roundabout";
    static constexpr const char* ObstacleSpawner = "Course/ObstacleSpawner";

    // The turnaround triggers are this deep and wide (their scale, which the turn reads as its length).
    static constexpr float kTurnaroundSize = 4.0f;

    static void Register();
};

}  // namespace content
