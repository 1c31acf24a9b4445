#pragma once
// The pool kinds of placed objects. Stored in tables and templates by value: never renumber.

namespace Orvik {

enum class SpawnerType : int {
    Null = 0,
    Road = 1,
    Bus = 2,
    Car = 3,
    AirSpace = 4,
    Tree = 5,
    Goal = 6,
    TrafficSignal = 7,
    Truck = 8,
    TrainRoad = 9,
    Train = 10,
    House = 11,
    Taxi = 12,
    BuildingSpace = 13,
    Cliff = 14,
    River = 15,
    BilliardsRoad = 16,
    BilliardsTrainRoad = 17,
    ThreeLineRoad = 18,
    MeshMaker = 19,
    FanMaker = 20,
    HorizontalRoad = 21,
    Coin = 22,
    CoinEffect = 23,
    Roundabout = 24,
    ObstacleSpawner = 25,
    PraiseEffect = 26,
    BigCoinEffect = 27,
    Tutorial_start = 28,
    Tutorial_end = 29,
    Bridge = 30,
    Ground = 31,
    Waterway = 32,
    SideRoad = 33,
    RailRoad = 34,
    Highway = 35,
    HighwayRoad = 36,
};

}  // namespace Orvik
