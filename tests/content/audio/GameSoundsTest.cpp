/*
 * Synthesises the game's sounds in memory and judges them by numbers instead of by ear. Peak and
 * RMS levels bound the loudness, the end samples reveal clicks, and a count of zero crossings
 * stands in for pitch. The last test moves from raw samples to the resource table, where
 * registered clips are loaded by path and need a live runtime.
 */
#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/audio/SoundSynth.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

using content::GameSound;
using content::SoundSynth;

// Takes absolute values so that a deep negative swing counts as much as a positive one; an empty
// sound gives 0.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

// Sums in double, because a long run of small squares would lose precision in float. The empty
// check avoids dividing zero by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Upward zero crossings per second over the loud part: a plain measure of the dominant pitch.
float CrossingsPerSecond(const std::vector<float>& s, float from, float to) {
    const auto a = static_cast<size_t>(from * SoundSynth::kSampleRate);
    // The end is cut to the sound's length but the divisor stays to - from, so a window reaching
    // past the end reads low. Over 0.005 to 0.05 s one crossing is worth about 22 per second.
    const auto b = std::min(s.size(), static_cast<size_t>(to * SoundSynth::kSampleRate));
    int n = 0;
    for (size_t i = a + 1; i < b; ++i) n += s[i - 1] < 0 && s[i] >= 0;
    return static_cast<float>(n) / (to - from);
}

TEST(GameSounds, EverySoundIsAudibleShortAndNeverClips) {
    std::set<std::string> names, paths;
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i) {
        const auto sound = static_cast<GameSound>(i);
        const auto clip = content::MakeGameSound(sound);
        const std::string name = content::SoundClipName(sound);
        const auto& s = clip->data();
        // A fatal check, because front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(s.empty()) << name;
        // Tested before the levels because Peak would pass over a NaN: std::max(p, NaN) keeps p.
        for (float v : s) ASSERT_TRUE(std::isfinite(v)) << name;
        EXPECT_LE(Peak(s), 1.0f) << name;
        EXPECT_GT(Peak(s), 0.2f) << name << " is too quiet to hear";
        EXPECT_GT(Rms(s), 0.01f) << name;
        EXPECT_LT(Rms(s), 0.5f) << name << " is not soft";
        // A sound that begins or ends far from zero jumps against the silence around it, and that
        // jump is heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.02f) << name << " starts with a click";
        EXPECT_LT(std::fabs(s.back()), 0.02f) << name << " ends with a click";
        EXPECT_GE(clip->length(), 0.03f) << name;
        EXPECT_LE(clip->length(), 4.0f) << name;
        EXPECT_EQ(clip->frequency(), SoundSynth::kSampleRate);
        EXPECT_EQ(clip->name(), name);
        EXPECT_EQ(std::string(content::SoundResourcePath(sound)), "Sounds/" + name);
        names.insert(name);
        paths.insert(content::SoundResourcePath(sound));
    }
    // Duplicates collapse in a set, so a full-sized set means that no two sounds share a name or a
    // path.
    EXPECT_EQ(names.size(), static_cast<size_t>(GameSound::Count));
    EXPECT_EQ(paths.size(), static_cast<size_t>(GameSound::Count));
}

TEST(GameSounds, CoinChimeClimbsTheMajorScale) {
    const float root = CrossingsPerSecond(SoundSynth::CoinChime(0), 0.005f, 0.05f);
    // Semitones above the root for each step. Step 4 is 7 semitones up, so its ratio should be
    // 2^(7/12), about 1.498. Only ratios are compared, so the root's own pitch may change freely.
    const int semitones[] = {0, 2, 4, 5, 7, 9, 11};
    for (int step = 1; step < 7; ++step) {
        const float f = CrossingsPerSecond(SoundSynth::CoinChime(step), 0.005f, 0.05f);
        EXPECT_NEAR(f / root, std::pow(2.0f, semitones[step] / 12.0f), 0.04f) << "step " << step;
    }
    EXPECT_EQ(SoundSynth::CoinChime(9), SoundSynth::CoinChime(6)) << "steps are clamped to the scale";
    EXPECT_EQ(SoundSynth::CoinChime(-1), SoundSynth::CoinChime(0));
}

TEST(GameSounds, BiggerVehiclesHonkLowerAndLonger) {
    using content::VehicleKind;
    const auto car = SoundSynth::Horn(VehicleKind::Car);
    const auto bus = SoundSynth::Horn(VehicleKind::Bus);
    const auto truck = SoundSynth::Horn(VehicleKind::Truck);
    const auto train = SoundSynth::Horn(VehicleKind::Train);
    // The same window is used for the three horns, so their counts compare directly; length is
    // compared by sample count.
    EXPECT_GT(CrossingsPerSecond(car, 0.05f, 0.3f), CrossingsPerSecond(bus, 0.05f, 0.3f));
    EXPECT_GT(CrossingsPerSecond(bus, 0.05f, 0.3f), CrossingsPerSecond(truck, 0.05f, 0.3f));
    EXPECT_LT(car.size(), truck.size());
    EXPECT_LT(truck.size(), train.size());
    EXPECT_NE(SoundSynth::Horn(VehicleKind::Taxi), car);
}

TEST(GameSounds, SynthesisIsRepeatable) {
    // Samples are compared exactly, so noise drawn from a random state that runs on between calls
    // would fail here.
    EXPECT_EQ(SoundSynth::Splash(), SoundSynth::Splash());
    EXPECT_EQ(SoundSynth::TrainRumble(), SoundSynth::TrainRumble());
}

TEST(GameSounds, RegisteredClipsLoadOnceByPath) {
    // Must come before the runtime is built, since the refusal without one is what is tested.
    EXPECT_THROW(content::RegisterGameSounds(), std::invalid_argument) << "no runtime yet";
    engine::Runtime runtime;
    content::RegisterGameSounds();
    auto* horn = engine::Resources::Load<engine::AudioClip>("Sounds/HornTrain");
    ASSERT_NE(horn, nullptr);
    EXPECT_EQ(horn->name(), "HornTrain");
    // The same pointer comes back, so a second load hands out the clip already held and not a
    // copy.
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sounds/HornTrain"), horn);
    for (int i = 0; i < static_cast<int>(GameSound::Count); ++i)
        EXPECT_NE(
            engine::Resources::Load<engine::AudioClip>(content::SoundResourcePath(static_cast<GameSound>(i))),
            nullptr);
    EXPECT_EQ(engine::Resources::Load<engine::AudioClip>("Sounds/NoSuchSound"), nullptr);
}

}  // namespace
