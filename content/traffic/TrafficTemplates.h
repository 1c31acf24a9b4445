#pragma once
// The road kinds and their traffic as a designer would lay them out: the road, railway, river, highway and
// cliff floors with their sides (the side road, the railway with its crossing alarm, the water, the
// highway on its pillars), taxis, cars, buses,
// trucks and trains with their low-poly models, the traffic signal and the goal. Registered under their
// resource paths and built on first use.

namespace engine {
class GameObject;
}
namespace Orvik {
class AirSpace;
}

namespace content {

class TrafficTemplates {
  public:
    static constexpr const char* RoadFloor = "Course/Floors/Road";
    static constexpr const char* TrainFloor = "Course/Floors/TrainRoad";
    static constexpr const char* RiverFloor = "Course/Floors/River";
    static constexpr const char* HighwayFloor = "Course/Floors/Highway";
    static constexpr const char* CliffFloor = "Course/Floors/Cliff";
    static constexpr const char* HighwayRoad = "Course/Sides/HighwayRoad";
    static constexpr const char* SideRoad = "Course/Sides/SideRoad";
    static constexpr const char* Waterway = "Course/Sides/Waterway";
    static constexpr const char* RailRoad = "Course/Sides/RailRoad";
    static constexpr const char* Car = "Course/Traffic/Car";
    static constexpr const char* Taxi = "Course/Traffic/Taxi";
    static constexpr const char* Bus = "Course/Traffic/Bus";
    static constexpr const char* Truck = "Course/Traffic/Truck";
    static constexpr const char* Train = "Course/Traffic/Train";
    static constexpr const char* Goal = "Course/Goal";
    static constexpr const char* Confetti = "Course/Effects/Confetti";
    static constexpr const char* TrafficSignal = "Course/TrafficSignal";
    // The models the environment hands out.
    static constexpr const char* CarModel = "Models/Car";
    static constexpr const char* BusModel = "Models/Bus";
    static constexpr const char* TruckModel = "Models/Truck";
    static constexpr const char* TrafficSignalModel = "Models/TrafficSignal";

    // Base speeds in units per second, before a road's speed factor (0.7 to 1.4).
    static constexpr int kCarSpeed = 9, kTaxiSpeed = 10, kBusSpeed = 7, kTruckSpeed = 7, kTrainSpeed = 30;
    static constexpr int kTrainCarriages = 4;
    static constexpr float kCarriageLength = 8.0f;

    static void Register();
    // Gives a floor template the car's road tile (model, collider, centre colour) as every road kind has it.
    static engine::GameObject* BuildFloorTile(const char* name, Orvik::AirSpace* floor,
                                              engine::GameObject* root);
    // The level-crossing alarm with its lamps and sounds, as a child of `root`.
    static engine::GameObject* AddCrossingAlarm(engine::GameObject* root);
};

}  // namespace content
