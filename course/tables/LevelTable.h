#pragma once
// The floors of one level in course order: a designer's data asset, or a table generated for levels the
// stage table lacks.

#include <vector>

namespace Orvik {
class BaseGimmick;
}

namespace Orvik {

// The kind of a floor entry. Stored in tables by value: never renumber.
enum class LineType : int {
    Building = 0,
    Road = 1,
    Signal = 2,
    Train = 3,
    None = 4,
    Cliff = 5,
    River = 6,
    Billiards = 7,
    TrainBilliards = 8,
    ThreeLine = 9,
    Horizontal = 10,
    Tutorial_start = 11,
    Tutorial_end = 12,
    Bridge = 13,
    RoundAbout = 14,
    Highway = 15,
};

const char* LineTypeName(LineType type);

class LevelTable {
  public:
    struct Floor {
        Floor() = default;
        // A floor made in code: everything but the kind and the pitch is 0 or none.
        Floor(LineType type, int slope) : lineType(type), slopeAngle(slope) {}

        LineType lineType = LineType::None;
        int slopeAngle = 0;                // pitch in degrees about the floor's right axis
        int step = 0;                      // extra lift in world units along the floor's own up
        int horizontalAngle = 0;           // absolute heading in degrees; a change turns the course
        BaseGimmick* myGimmick = nullptr;  // borrowed from a template; prepared when the floor is laid
        int freeParam1 = 0;
        int freeParam2 = 0;
        float freeParam3 = 0;
    };

    std::vector<Floor> floorList;

    int MaxFloorCount() const { return static_cast<int>(floorList.size()); }
};

}  // namespace Orvik
