#pragma once
// The game's sound clips as resources. RegisterGameSounds() files a builder for each under its resource
// path in the current runtime; a clip is synthesised on its first Resources::Load.
//
//   content::RegisterGameSounds();
//   auto* horn = engine::Resources::Load<engine::AudioClip>("Sounds/HornCar");

#include <memory>

namespace engine {
class AudioClip;
}

namespace content {

enum class GameSound {
    HornCar,
    HornTaxi,
    HornTruck,
    HornBus,
    HornTrain,
    BrakeSqueal,
    Crash,
    Impact,
    Coin,
    BigCoin,
    CrossingBell,
    TrainRumble,
    Splash,
    GoalFanfare,
    ButtonClick,
    Praise,
    EngineCar,
    EngineTruck,
    EngineBus,
    RouletteTick,
    UnlockFanfare,
    Count
};

// "Sounds/" + the clip's name.
const char* SoundResourcePath(GameSound sound);
// The clip's name ("HornCar", "BrakeSqueal", ...): what the sound manager stops sounds by.
const char* SoundClipName(GameSound sound);

// Synthesises the clip now.
std::shared_ptr<engine::AudioClip> MakeGameSound(GameSound sound);

// Needs a current runtime (std::invalid_argument otherwise). Registering again replaces the builders.
void RegisterGameSounds();

}  // namespace content
