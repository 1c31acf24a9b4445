/*
 * Turns a floor kind into its name. The names are string literals, so callers never free them and
 * may keep the pointers.
 */
#include "course/tables/LevelTable.h"

namespace Orvik {

const char* LineTypeName(LineType type) {
    // There is no default case, so a compiler that checks enum switches can report a kind added
    // without a name.
    switch (type) {
        case LineType::Building:
            return "Building";
        case LineType::Road:
            return "Road";
        case LineType::Signal:
            return "Signal";
        case LineType::Train:
            return "Train";
        case LineType::None:
            return "None";
        case LineType::Cliff:
            return "Cliff";
        case LineType::River:
            return "River";
        case LineType::Billiards:
            return "Billiards";
        case LineType::TrainBilliards:
            return "TrainBilliards";
        case LineType::ThreeLine:
            return "ThreeLine";
        case LineType::Horizontal:
            return "Horizontal";
        case LineType::Tutorial_start:
            return "Tutorial_start";
        case LineType::Tutorial_end:
            return "Tutorial_end";
        case LineType::Bridge:
            return "Bridge";
        case LineType::RoundAbout:
            return "RoundAbout";
        case LineType::Highway:
            return "Highway";
    }
    // Reached by a number cast to the type that matches no kind, such as 16.
    return "Unknown";
}

}  // namespace Orvik
