/*
 * Checks what the player sees and hears of the car: brake lamps, skid marks, power-up streaks,
 * camera zoom and shake, and the engine's sound. Each fixture adds a camera or an audio server to
 * the car scene, and the tests press, release or crash the car, run frames and read the result.
 * Engine sound is tested twice, first by the parameters sent to a null server and then by the
 * frequency measured in a rendered OpenAL mix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "camera/CameraProvider.h"
#include "content/camera/CameraRig.h"
#include "content/camera/EffectTemplates.h"
#include "course/traffic/TailLight.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "platform/audio/null/NullAudioServer.h"
#include "platform/audio/openal/OpenAlAudioServer.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerTail.h"
#include "player/core/PlayerTrace.h"
#include "player/core/TireTrace.h"
#include "player/effects/PlayerAxcelSoundController.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {

namespace {

// True only when all lamps are enabled, so false means that at least one is dark. Inactive
// children are searched too, and a car without lamps fails the test instead of passing as unlit.
bool LampLit(PlayerProvider* car) {
    auto lamps = car->GetPlayerModel()->tailLight->GetComponentsInChildren<SpriteRenderer>(true);
    EXPECT_FALSE(lamps.empty());
    for (SpriteRenderer* lamp : lamps)
        if (!lamp->enabled()) return false;
    return !lamps.empty();
}

// The trace's own switch and both wheels' trails have to agree, so one trail left disabled makes
// this false.
bool SkidMarksOn(PlayerProvider* car) {
    PlayerTrace* brake = car->GetPlayerTail()->brakeTrace.get();
    return brake->IsOn() && brake->rightTrace->Trail()->enabled() && brake->leftTrace->Trail()->enabled();
}

}  // namespace

TEST_F(PlayerTest, BrakeLampsAndSkidMarksStayWhileTheCarRestsAndGoWhenItMovesAgain) {
    PrepareAndActivate();
    Hold();
    RunSeconds(1.0f);
    EXPECT_FALSE(LampLit(player));
    EXPECT_FALSE(SkidMarksOn(player));
    Release();
    RunSeconds(0.1f);
    EXPECT_TRUE(LampLit(player));
    EXPECT_TRUE(SkidMarksOn(player));
    RunSeconds(2.0f);  // at rest now
    // Compared exactly: the car has to come to a full stop, or the checks below would only cover
    // braking again.
    ASSERT_EQ(mover->CurrentSpeed(), 0.0f);
    EXPECT_TRUE(LampLit(player));
    EXPECT_TRUE(SkidMarksOn(player));
    Hold();
    RunSeconds(0.1f);
    EXPECT_FALSE(LampLit(player));
    EXPECT_FALSE(SkidMarksOn(player));
}

TEST_F(PlayerTest, PowerUpStreaksComeAndGoWithThePowerUp) {
    PrepareAndActivate();
    PlayerTrace* power = player->GetPlayerTail()->powerTrace.get();
    EXPECT_FALSE(power->IsOn());
    player->PowerUp();
    EXPECT_TRUE(power->IsOn());
    player->BecomeNormal();
    EXPECT_FALSE(power->IsOn());
}

class PlayerCameraTest : public PlayerTest {
  protected:
    // The car has to exist before the camera can follow it, so the base scene is built first.
    void SetUp() override {
        PlayerTest::SetUp();
        GameObject* go = GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        camera = go->AddComponent<Camera>();
        // The zoom test counts from this value: up to 50 during a power-up and back to 45 after
        // it.
        camera->fieldOfView = 45;
        content::CameraRig::Build(go);
        content::CameraRig::FollowCar(go, player);
    }
    Camera* camera = nullptr;
};

TEST_F(PlayerCameraTest, APowerUpZoomsInAndTheZoomOutFollowsWhenItEnds) {
    PrepareAndActivate();
    Hold();
    RunSeconds(0.5f);
    player->PowerUp();
    RunSeconds(0.2f);
    // 0.2 s in, the zoom is under way; by 0.7 s it must have arrived at 50.
    EXPECT_GT(camera->fieldOfView, 45.5f);
    RunSeconds(0.5f);
    EXPECT_NEAR(camera->fieldOfView, 50.0f, 0.05f);
    player->BecomeNormal();
    RunSeconds(0.1f);
    EXPECT_LT(camera->fieldOfView, 49.5f);
    RunSeconds(0.5f);
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 0.05f);
}

TEST_F(PlayerCameraTest, AWallCrashShakesTheCamera) {
    PrepareAndActivate();
    // The car is not held, so it stands still, and the camera movement measured below comes from
    // the shake.
    RunSeconds(0.5f);
    const Vector3 before = camera->transform()->position();
    player->OnCrashedWall();
    float moved = 0;
    for (int i = 0; i < 10; ++i) {
        rt->RunFrames(1, 1.0 / 60.0);
        // The largest distance is kept, since a shake can swing back close to its start by the
        // last frame.
        moved = std::max(moved, (camera->transform()->position() - before).magnitude());
    }
    EXPECT_GT(moved, 0.05f);
}

class EngineSoundTest : public PlayerTest {
  protected:
    void SetUp() override {
        // The audio system has to be added before the car is built, so this calls
        // ProgressTest::SetUp and builds the scene itself. PlayerTest::SetUp would build it
        // without sound.
        ProgressTest::SetUp();
        auto null = std::make_unique<platform::NullAudioServer>();
        // The raw pointer is taken before ownership moves to the audio system, and is valid only
        // as long as that system keeps the server.
        server = null.get();
        rt->AddSystem(std::make_unique<AudioSystem>(std::move(null)));
        BuildScene();
        engine = player->GetAxcelSound();
    }
    // The engine's voice as the sound server was last told it.
    const platform::VoiceParams* Voice() {
        // The engine is recognised as the first playing voice that loops. Another looping sound in
        // the scene could be taken for it.
        for (platform::AudioVoiceId v : server->PlayingVoices())
            if (server->buffer(v) && server->params(v) && server->params(v)->loop) return server->params(v);
        return nullptr;
    }
    platform::NullAudioServer* server = nullptr;
    PlayerAxcelSoundController* engine = nullptr;
};

TEST_F(EngineSoundTest, TheEnginesPitchRisesWithSpeedAndItFadesOutAtACrash) {
    ASSERT_TRUE(engine);
    PrepareAndActivate();
    Release();
    RunSeconds(2.0f);  // fully faded in, standing
    ASSERT_EQ(mover->CurrentSpeed(), 0.0f);
    const platform::VoiceParams* idle = Voice();
    ASSERT_TRUE(idle);
    // Voice returns a pointer, so the number is copied before the frames that change the pitch.
    const float idlePitch = idle->pitch;
    EXPECT_NEAR(idlePitch, engine->minPitch, 0.01f);
    Hold();
    RunSeconds(2.0f);
    const platform::VoiceParams* driving = Voice();
    ASSERT_TRUE(driving);
    EXPECT_GT(driving->pitch, idlePitch + 0.2f);
    EXPECT_NEAR(driving->pitch, engine->maxPitch, 0.03f);
    EXPECT_GT(driving->gain, 0.0f);
    player->Deactivate();
    RunSeconds(0.7f);
    // The voice has to stop altogether: one still playing at zero gain would be found here.
    EXPECT_EQ(Voice(), nullptr);
}

// The engine as OpenAL mixes it, rendered into memory: the wave's main frequency is the loop's own
// scaled by the pitch, so it is measured on the loop at rest and on the mix while idling and at speed.
class EngineWaveTest : public PlayerTest {
  protected:
    static constexpr int kRate = 44100;
    void SetUp() override {
        ProgressTest::SetUp();
        std::string error;
        auto loopback = platform::OpenAlAudioServer::CreateLoopback(kRate, &error);
        // A fatal failure in SetUp keeps the test body from running, so server and engine are not
        // used while null.
        ASSERT_TRUE(loopback) << error;
        server = loopback.get();
        rt->AddSystem(std::make_unique<AudioSystem>(std::move(loopback)));
        BuildScene();
        engine = player->GetAxcelSound();
    }
    // The frequency between 10 and 200 Hz with the most energy, to 0.5 Hz.
    static float MainFrequency(const std::vector<float>& wave, int rate) {
        // Starting below zero lets the first frequency win even on silence, where the power is 0,
        // so a silent wave gives 10. Ties keep the lower frequency.
        float best = 0, bestPower = -1;
        // A second of sound separates frequencies about 1 Hz apart, so steps of 0.5 Hz do not skip
        // over a peak.
        for (float f = 10; f <= 200; f += 0.5f) {
            // Goertzel's recurrence for one frequency.
            const double w = 2.0 * 3.14159265358979 * f / rate, c = 2.0 * std::cos(w);
            // The two previous values start from zero for each frequency; carrying them over would
            // mix one frequency's result into the next.
            double s1 = 0, s2 = 0;
            for (float x : wave) {
                const double s0 = x + c * s1 - s2;
                s2 = s1;
                s1 = s0;
            }
            // The power is not divided by the wave's length, so it can be compared only within one
            // wave.
            const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
            if (power > bestPower) bestPower = static_cast<float>(power), best = f;
        }
        return best;
    }
    // A second of the mix, both channels added.
    std::vector<float> Listen() {
        // Samples alternate between the channels, so {l0, r0, l1, r1} becomes {l0 + r0, l1 + r1}.
        // No game frames run meanwhile, so the pitch and gain set by the game hold still for the
        // whole second.
        const std::vector<float> stereo = server->Render(kRate);
        std::vector<float> mono(stereo.size() / 2);
        for (size_t i = 0; i < mono.size(); ++i) mono[i] = stereo[2 * i] + stereo[2 * i + 1];
        return mono;
    }
    // Root mean square of the samples. An empty wave counts as silent, which avoids dividing by
    // zero.
    static float Loudness(const std::vector<float>& wave) {
        double sum = 0;
        for (float x : wave) sum += double(x) * x;
        return wave.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / wave.size()));
    }
    platform::OpenAlAudioServer* server = nullptr;
    PlayerAxcelSoundController* engine = nullptr;
};

TEST_F(EngineWaveTest, TheEnginesWaveRisesInFrequencyWithSpeed) {
    ASSERT_TRUE(engine);
    PrepareAndActivate();
    Release();
    RunSeconds(2.0f);  // faded in, standing
    ASSERT_EQ(mover->CurrentSpeed(), 0.0f);
    AudioSource* source = engine->Source();
    ASSERT_TRUE(source && source->clip);
    const AudioClip* clip = source->clip.get();
    // Measured at the clip's own rate, which may differ from the mix's.
    const float own = MainFrequency(clip->data(), clip->frequency());
    // Also rules out a silent clip, for which MainFrequency gives 10.
    ASSERT_GT(own, 20.0f);

    const std::vector<float> idle = Listen();
    ASSERT_GT(Loudness(idle), 0.01f);
    const float idleFrequency = MainFrequency(idle, kRate);
    // Pitch multiplies frequency: a 40 Hz loop played at pitch 1.5 would be expected at 60 Hz.
    EXPECT_NEAR(idleFrequency, own * engine->minPitch, 1.5f);

    Hold();
    RunSeconds(2.0f);
    ASSERT_GT(mover->CurrentSpeed(), 0.0f);
    const std::vector<float> driving = Listen();
    const float drivingFrequency = MainFrequency(driving, kRate);
    EXPECT_GT(drivingFrequency, idleFrequency * 1.5f);
    EXPECT_NEAR(drivingFrequency, own * engine->maxPitch, 3.0f);

    // Faded out after a crash: silence.
    player->Deactivate();
    // The fade needs game frames to progress; rendering alone would not advance it.
    RunSeconds(0.7f);
    EXPECT_LT(Loudness(Listen()), 1e-4f);
}

}  // namespace player_test
