#pragma once
// The course's templates as a designer would lay them out: the plain and scenery floors (the player's
// road tile), the grass side, the tree with its six variants, the house, the road mesh makers and the
// backdrop. Registered under their resource paths and built on first use.

namespace content {

class CourseTemplates {
  public:
    static constexpr const char* AirSpace = "Course/Floors/AirSpace";
    static constexpr const char* BuildingSpace = "Course/Floors/BuildingSpace";
    static constexpr const char* GroundSide = "Course/Sides/Ground";
    static constexpr const char* Tree = "Course/Tree";
    static constexpr const char* HouseModel = "Course/Models/House";
    static constexpr const char* House = "Course/House";
    static constexpr const char* MeshMaker = "Course/MeshMaker";
    static constexpr const char* FanMaker = "Course/FanMaker";
    static constexpr const char* Backdrop = "Course/Backdrop";

    // The player's road tile and the grass side, in world units.
    static constexpr float kTileWidth = 4.0f;
    static constexpr float kSideLength = 100.0f;
    static constexpr float kSideHeight = 3.7f;
    // How much further below the road the grass strip's top lies than the ground manager's lowering puts it.
    static constexpr float kGrassBelowRoad = 0.15f;

    static void Register();
};

}  // namespace content
