#pragma once
// The coin and the coin groups a level table can attach to a floor ("gimmick" paths in the stage table).
// Each group template is one designer's set-up of a spawner kind.

namespace content {

class CoinTemplates {
  public:
    static constexpr const char* Coin = "Course/Coin";
    // Coin groups for the level tables.
    static constexpr const char* Arc = "Gimmicks/CoinArc";              // over a ramp, big coin last
    static constexpr const char* PraiseArc = "Gimmicks/CoinArcPraise";  // the same, praised when all taken
    static constexpr const char* BigArc = "Gimmicks/BigCoinArc";        // big coins high over a jump
    static constexpr const char* Row = "Gimmicks/CoinRow";              // a row along the course
    static constexpr const char* PraiseRow = "Gimmicks/CoinRowPraise";  // a row of five, praised
    static constexpr const char* Trail = "Gimmicks/CoinTrail";          // on the road, big coin first
    static constexpr const char* Riders = "Gimmicks/CoinRiders";        // behind the traffic of a road

    static void Register();
};

}  // namespace content
