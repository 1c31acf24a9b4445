/*
 * Ties each sound id to a resource path, a clip name and the synthesiser call that makes its
 * samples. Find looks up the two strings in a table, Synthesise picks the generator, and
 * MakeGameSound joins both into a clip. RegisterGameSounds stores only small builders, so no
 * samples are computed at registration. A new sound needs an enum value, a table row at the same
 * position and a case in Synthesise.
 */
#include "content/audio/GameSounds.h"

#include <stdexcept>
#include <string>

#include "content/audio/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace content {

namespace {
struct Entry {
    const char* path;
    const char* name;
};
// Indexed by the enum's value, so the rows must stand in the enum's order. A swapped pair would
// still compile and file one sound under the other's path.
constexpr Entry kSounds[] = {
    {"Sounds/HornCar", "HornCar"},
    {"Sounds/HornTaxi", "HornTaxi"},
    {"Sounds/HornTruck", "HornTruck"},
    {"Sounds/HornBus", "HornBus"},
    {"Sounds/HornTrain", "HornTrain"},
    {"Sounds/BrakeSqueal", "BrakeSqueal"},
    {"Sounds/Crash", "Crash"},
    {"Sounds/Impact", "Impact"},
    {"Sounds/Coin", "Coin"},
    {"Sounds/BigCoin", "BigCoin"},
    {"Sounds/CrossingBell", "CrossingBell"},
    {"Sounds/TrainRumble", "TrainRumble"},
    {"Sounds/Splash", "Splash"},
    {"Sounds/GoalFanfare", "GoalFanfare"},
    {"Sounds/ButtonClick", "ButtonClick"},
    {"Sounds/Praise", "Praise"},
    {"Sounds/EngineCar", "EngineCar"},
    {"Sounds/EngineTruck", "EngineTruck"},
    {"Sounds/EngineBus", "EngineBus"},
    {"Sounds/RouletteTick", "RouletteTick"},
    {"Sounds/UnlockFanfare", "UnlockFanfare"},
};
// Catches a missing or surplus row, but not a wrong order.
static_assert(std::size(kSounds) == static_cast<size_t>(GameSound::Count));

const Entry& Find(GameSound sound) {
    // The cast to an unsigned type turns a negative value into a huge one, so a single comparison
    // rejects both ends, Count included.
    const auto i = static_cast<size_t>(sound);
    if (i >= std::size(kSounds)) throw std::invalid_argument("GameSound: no such sound");
    return kSounds[i];
}

// Has no default case, so a compiler that warns about unhandled enum values can point out a new
// sound without a generator. Count and values outside the enum fall through to the throw.
std::vector<float> Synthesise(GameSound sound) {
    switch (sound) {
        case GameSound::HornCar:
            return SoundSynth::Horn(VehicleKind::Car);
        case GameSound::HornTaxi:
            return SoundSynth::Horn(VehicleKind::Taxi);
        case GameSound::HornTruck:
            return SoundSynth::Horn(VehicleKind::Truck);
        case GameSound::HornBus:
            return SoundSynth::Horn(VehicleKind::Bus);
        case GameSound::HornTrain:
            return SoundSynth::Horn(VehicleKind::Train);
        case GameSound::BrakeSqueal:
            return SoundSynth::BrakeSqueal();
        case GameSound::Crash:
            return SoundSynth::CrashThud();
        case GameSound::Impact:
            return SoundSynth::Impact();
        case GameSound::Coin:
            // Step 0 is the lowest note of the chime's scale; the other steps are not filed as
            // resources here.
            return SoundSynth::CoinChime(0);
        case GameSound::BigCoin:
            return SoundSynth::BigCoinChime();
        case GameSound::CrossingBell:
            return SoundSynth::CrossingBell();
        case GameSound::TrainRumble:
            return SoundSynth::TrainRumble();
        case GameSound::Splash:
            return SoundSynth::Splash();
        case GameSound::GoalFanfare:
            return SoundSynth::GoalFanfare();
        case GameSound::ButtonClick:
            return SoundSynth::ButtonClick();
        case GameSound::Praise:
            return SoundSynth::Praise();
        case GameSound::EngineCar:
            return SoundSynth::EngineLoop(VehicleKind::Car);
        case GameSound::EngineTruck:
            return SoundSynth::EngineLoop(VehicleKind::Truck);
        case GameSound::EngineBus:
            return SoundSynth::EngineLoop(VehicleKind::Bus);
        case GameSound::RouletteTick:
            return SoundSynth::RouletteTick();
        case GameSound::UnlockFanfare:
            return SoundSynth::UnlockFanfare();
        case GameSound::Count:
            break;
    }
    throw std::invalid_argument("GameSound: no such sound");
}
}  // namespace

const char* SoundResourcePath(GameSound sound) {
    return Find(sound).path;
}
const char* SoundClipName(GameSound sound) {
    return Find(sound).name;
}

std::shared_ptr<engine::AudioClip> MakeGameSound(GameSound sound) {
    // An invalid id throws from Find or Synthesise before any clip is created.
    return engine::AudioClip::Create(Find(sound).name, Synthesise(sound), SoundSynth::kSampleRate);
}

void RegisterGameSounds() {
    // Tested before the loop, so a call without a runtime fails before anything is registered.
    if (!engine::Runtime::Current()) throw std::invalid_argument("RegisterGameSounds: no current runtime");
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) {
        const auto sound = static_cast<GameSound>(i);
        // The id is captured by value because the builder runs long after this loop's variable is
        // gone. The path points into the static table and stays valid.
        engine::Resources::Register<engine::AudioClip>(Find(sound).path,
                                                       [sound] { return MakeGameSound(sound); });
    }
}

}  // namespace content
