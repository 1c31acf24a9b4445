/*
 * Checks how the sound manager hands out, reuses, stops and places its players, and how vibration
 * obeys two switches. Play answers a player id, or -1 when it refuses, and the tests look up that
 * id with GetAudio to inspect the source behind it. Time passes only through Step, so how far a
 * sound has got is an exact count of frames. That count decides which player is reused or stopped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Debug.h"
#include "tests/ui/sound/SoundFixture.h"
#include "ui/sound/OrvikVibration.h"
#include "ui/sound/SoundFollower.h"
#include "ui/sound/SoundManager.h"

namespace {

using Orvik::SoundManager;
using Orvik::SoundType;
using Space = Orvik::SoundManager::Space;

class SoundManagerTest : public soundtest::SoundTest {
  protected:
    SoundManager* sound() { return SoundManager::Instance(); }
};

TEST_F(SoundManagerTest, WithSoundSwitchedOffNothingPlaysAndNoPlayerIsMade) {
    Orvik::Config::Instance()->SetCanPlaySound(false);
    EXPECT_EQ(sound()->Play(SoundType::SE, Clip("Coin", 0.2f)), -1);
    EXPECT_EQ(sound()->Play(SoundType::BGM, Clip("Music", 1.0f)), -1);
    // The refused calls must leave no player behind, which is also why the first accepted sound
    // below gets id 0.
    EXPECT_TRUE(sound()->SoundList().empty());

    Orvik::Config::Instance()->SetCanPlaySound(true);
    EXPECT_EQ(sound()->Play(SoundType::SE, nullptr), -1) << "a missing clip";
    const int id = sound()->Play(SoundType::SE, Clip("Coin", 0.2f));
    ASSERT_EQ(id, 0);
    EXPECT_TRUE(sound()->GetAudio(id)->IsPlaying());
}

// The expected pitch is 2^(semitones/12): scale 4 is 7 semitones, about 1.498. Out-of-range scales
// take the nearest end, so -1 gives pitch 1 and 9 sounds like 6.
TEST_F(SoundManagerTest, PitchIsTheNoteOfTheMajorScaleClampedToItsSevenNotes) {
    const struct {
        int scale;
        int semitones;
    } cases[] = {{-1, 0}, {0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 7}, {5, 9}, {6, 11}, {9, 11}};
    engine::AudioClip* coin = Clip("Coin", 0.1f);
    // Nine sounds stay below the twelve effect players, so no case has to take over another's
    // player.
    for (const auto& c : cases) {
        const int id = sound()->Play(SoundType::SE, coin, Space::TwoD, c.scale, 1.0f);
        ASSERT_GE(id, 0);
        EXPECT_NEAR(sound()->GetAudio(id)->MyAudio->pitch, std::pow(2.0f, c.semitones / 12.0f), 1e-5f)
            << "scale " << c.scale;
    }
}

TEST_F(SoundManagerTest, ThirteenthEffectReusesAPlayerIdleFirstElseTheLeastFarIn) {
    engine::AudioClip* horn = Clip("HornCar", 1.0f);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(sound()->Play(SoundType::SE, horn), i);
        // One frame between shots spaces them out: after the loop the first horn is 12 frames in
        // and the last only 1, which makes player 11 the one to reuse.
        Step();
    }
    // All twelve busy: the newest shot is the least far into its sound.
    EXPECT_EQ(sound()->Play(SoundType::SE, horn), 11);
    EXPECT_EQ(sound()->SoundList().size(), 12u);

    // Seventy frames are about 1.17 s, longer than the 1 s horn, so every player is idle and the
    // first one, 0, is taken.
    Step(70);  // everything has ended
    EXPECT_EQ(sound()->Play(SoundType::SE, horn), 0);
    EXPECT_EQ(sound()->SoundList().size(), 12u);

    // Music keeps its own players.
    EXPECT_EQ(sound()->Play(SoundType::BGM, Clip("Music", 2.0f)), 12);
    // Music loops and effects do not. Its id follows the twelve effect ids because all players
    // share one list.
    EXPECT_TRUE(sound()->GetAudio(12)->MyAudio->loop);
    EXPECT_FALSE(sound()->GetAudio(0)->MyAudio->loop);
}

TEST_F(SoundManagerTest, StoppingByClipNameTakesTheOneFurtherInOrTheOneWithThatId) {
    engine::AudioClip* horn = Clip("HornCar", 2.0f);
    const int first = sound()->Play(SoundType::SE, horn);
    Step(10);
    const int second = sound()->Play(SoundType::SE, horn);
    const int coin = sound()->Play(SoundType::SE, Clip("Coin", 2.0f));
    Step(5);

    // Without an id, the horn further in is stopped: the first has run 15 frames, the second 5.
    sound()->Stop(SoundType::SE, "HornCar");
    EXPECT_FALSE(sound()->GetAudio(first)->IsPlaying());
    EXPECT_TRUE(sound()->GetAudio(second)->IsPlaying());

    // An id must agree with the clip name, and the kind must match too, so neither of these calls
    // stops anything.
    sound()->Stop(SoundType::SE, "HornCar", coin);
    sound()->Stop(SoundType::BGM, "Coin");
    EXPECT_TRUE(sound()->GetAudio(coin)->IsPlaying()) << "another clip's id, or another kind";
    sound()->Stop(SoundType::SE, "HornCar", second);
    EXPECT_FALSE(sound()->GetAudio(second)->IsPlaying());
}

TEST_F(SoundManagerTest, ThreeDSoundIsPlacedAndFollowsItsTargetUntilStopped) {
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->transform()->SetPosition({3, 0, 10});
    const int id =
        sound()->Play(SoundType::SE, Clip("HornCar", 2.0f), car->transform(), Space::ThreeD, 0, 1.0f);
    SoundManager::Audio* audio = sound()->GetAudio(id);
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->MyAudio->spatialBlend, 1.0f);
    EXPECT_EQ(audio->MyAudio->dopplerLevel, 0.0f);
    EXPECT_EQ(audio->MyAudio->maxDistance, 20.0f);
    EXPECT_EQ(audio->MyAudio->rolloffMode, engine::AudioRolloffMode::Custom);
    engine::Transform* player = audio->MyAudio->transform();
    // Checked before any Step, so Play itself must place the player; otherwise the sound would
    // start elsewhere for a frame.
    EXPECT_EQ(player->position(), engine::Vector3(3, 0, 10)) << "at the target at once";

    car->transform()->SetPosition({3, 0, 14});
    Step();
    EXPECT_EQ(player->position(), engine::Vector3(3, 0, 14));

    // The player stays where the last followed frame left it, at z 14, although the car moves on
    // to 20.
    sound()->Stop(SoundType::SE, "HornCar", id);
    car->transform()->SetPosition({3, 0, 20});
    Step();
    EXPECT_EQ(player->position(), engine::Vector3(3, 0, 14)) << "a stopped sound no longer follows";

    // A flat sound played after a 3D one must have its blend at 0, whichever settings came before.
    const int flat = sound()->Play(SoundType::SE, Clip("Coin", 0.5f), Space::TwoD, 0, 1.0f);
    EXPECT_EQ(sound()->GetAudio(flat)->MyAudio->spatialBlend, 0.0f);
}

TEST_F(SoundManagerTest, ThreeDSettingsAreClampedAndUnknownIdsAnswerNothing) {
    const int id = sound()->Play(SoundType::SE, Clip("Crash", 0.5f));
    EXPECT_TRUE(sound()->SetUpThreeDSound(id, 9.0f, 400.0f, 35.0f));
    // A reference to the live source, so the second call's values show through it without another
    // lookup.
    const engine::AudioSource& source = *sound()->GetAudio(id)->MyAudio;
    EXPECT_EQ(source.dopplerLevel, 5.0f);
    EXPECT_EQ(source.spread, 360.0f);
    EXPECT_EQ(source.maxDistance, 35.0f);
    // The lower ends: -1 and -5 both become 0, while the distance is passed through as given.
    EXPECT_TRUE(sound()->SetUpThreeDSound(id, -1.0f, -5.0f, 10.0f));
    EXPECT_EQ(source.dopplerLevel, 0.0f);
    EXPECT_EQ(source.spread, 0.0f);

    EXPECT_FALSE(sound()->SetUpThreeDSound(7, 1, 1, 1));
    // Only player 0 exists here, so -1 and 1 lie just outside the list on either side.
    EXPECT_EQ(sound()->GetAudio(-1), nullptr);
    EXPECT_EQ(sound()->GetAudio(1), nullptr);
}

TEST_F(SoundManagerTest, VibrationFollowsThePlayersSwitch) {
    int deviceVibrations = 0;
    // The callback refers to a local counter, so it is cleared at the end before that counter goes
    // away.
    HyperCasual::Vibration::VibrationManager::SetDeviceVibrator([&] { ++deviceVibrations; });
    Orvik::OrvikVibration* vibration = Orvik::OrvikVibration::Instance();
    ASSERT_NE(vibration, nullptr);

    Orvik::Config::Instance()->SetCanPlayVibration(false);
    EXPECT_FALSE(vibration->DeviceVibrate());
    EXPECT_FALSE(vibration->LightVibrate());
    EXPECT_EQ(deviceVibrations, 0);

    Orvik::Config::Instance()->SetCanPlayVibration(true);
    EXPECT_TRUE(vibration->DeviceVibrate());
    EXPECT_TRUE(vibration->HeavyVibrate());
    // Both calls were accepted, yet the count is 1: the heavy pulse does not go through the device
    // callback.
    EXPECT_EQ(deviceVibrations, 1);

    HyperCasual::Vibration::VibrationManager::Instance().SetEnable(false);
    EXPECT_FALSE(vibration->DeviceVibrate()) << "the kit's own switch still counts";
    HyperCasual::Vibration::VibrationManager::SetDeviceVibrator({});
}

}  // namespace
