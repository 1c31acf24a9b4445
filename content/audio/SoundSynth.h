#pragma once
// The game's sound effects, made from oscillators, noise and envelopes rather than recorded: short, soft
// and with no clipping (every sound is scaled to a modest peak and faded in and out so it does not click).
// The same call always makes the same samples.

#include <vector>

namespace content {

enum class VehicleKind { Car, Taxi, Truck, Bus, Train };

class SoundSynth {
  public:
    static constexpr int kSampleRate = 22050;

    static std::vector<float> Horn(VehicleKind kind);
    static std::vector<float> BrakeSqueal();
    static std::vector<float> CrashThud();
    // The power-up blast that throws obstacles away.
    static std::vector<float> Impact();
    // `scaleStep` 0..6 climbs the notes of a major scale (0, 2, 4, 5, 7, 9, 11 semitones); outside that
    // range it is clamped. The sound manager usually plays step 0 and raises the pitch itself.
    static std::vector<float> CoinChime(int scaleStep = 0);
    static std::vector<float> BigCoinChime();
    static std::vector<float> CrossingBell();
    static std::vector<float> TrainRumble();
    static std::vector<float> Splash();
    static std::vector<float> GoalFanfare();
    static std::vector<float> ButtonClick();
    // The sparkle under a praise caption.
    static std::vector<float> Praise();
    // A seamless engine loop (whole cycles of its firing rhythm): a small car's buzz, a truck's or
    // bus's low rumble. The car's engine plays it looped and raises its pitch with the speed.
    static std::vector<float> EngineLoop(VehicleKind kind);
    // One tick of the garage roulette.
    static std::vector<float> RouletteTick();
    // A new car or colour won in the garage.
    static std::vector<float> UnlockFanfare();
};

}  // namespace content
