/*
 * Drives AudioSource through a runtime whose audio system writes to a null server, so nothing is
 * heard and the voices, gains, pans and buffers can be read back. A test sets fields on a source,
 * calls Play or PlayOneShot and then reads either the source's view (isPlaying, time) or the
 * server's. Playback time moves with RunFrames, so expected positions are frame counts divided by
 * 60. The last two tests work without the fixture: one has a runtime with no audio system, the
 * other needs clip data alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "platform/audio/null/NullAudioServer.h"

namespace {

using engine::AudioClip;
using engine::AudioRolloffMode;
using engine::AudioSource;
using engine::GameObject;
using engine::Vector3;

// Six frames make 0.1 s, the unit most of the expected times below are built from.
constexpr double kFrame = 1.0 / 60.0;

// At 1000 samples a second, 0.5 s gives 500 samples, all of the same value. The caller must hold
// on to the returned pointer, because a source is given the raw one.
std::shared_ptr<AudioClip> Clip(const char* name, float seconds) {
    return AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1000);
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The raw pointer is taken before the move hands ownership to the audio system. It stays
        // valid for as long as the runtime holds that system.
        auto null = std::make_unique<platform::NullAudioServer>();
        server = null.get();
        runtime.AddSystem(std::make_unique<engine::AudioSystem>(std::move(null)));
        clip = Clip("Beep", 0.5f);
    }
    AudioSource* NewSource(Vector3 at = {}) {
        GameObject* go = GameObject::Create("Speaker");
        go->transform()->SetPosition(at);
        return go->AddComponent<AudioSource>();
    }
    // The one playing voice's parameters.
    const platform::VoiceParams& Playing() {
        // With no voice playing, the check records a failure and a default set of parameters is
        // returned, so the test goes on without indexing an empty list. The reference leads into
        // the server: read it before stopping the voice.
        auto voices = server->PlayingVoices();
        EXPECT_EQ(voices.size(), 1u);
        static platform::VoiceParams none;
        return voices.empty() ? none : *server->params(voices[0]);
    }

    engine::Runtime runtime;
    platform::NullAudioServer* server = nullptr;
    // Declared after the runtime and so destroyed before it, while the audio system still exists.
    std::shared_ptr<AudioClip> clip;
};

TEST_F(AudioTest, PlayRunsThroughTheClipAsFramesPass) {
    AudioSource* s = NewSource();
    s->clip = clip.get();
    EXPECT_FALSE(s->isPlaying());
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    runtime.RunFrames(15, kFrame);
    EXPECT_NEAR(s->time(), 0.25f, 1e-4f);
    // 15 + 16 frames are 0.517 s, past the clip's 0.5 s. A clip that has run out reports time 0,
    // not its length.
    runtime.RunFrames(16, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);

    s->loop = true;
    s->pitch = 2.0f;
    s->Play();
    runtime.RunFrames(36, kFrame);  // 0.6 s at double speed: 1.2 s into a 0.5 s loop
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.2f, 1e-3f);
}

TEST_F(AudioTest, PauseHoldsThePlaceAndPlayRestarts) {
    AudioSource* s = NewSource();
    s->clip = clip.get();
    s->Play();
    runtime.RunFrames(6, kFrame);
    s->Pause();
    // These six frames must not count: the time stays at 0.1 and goes on from there to 0.2 after
    // UnPause.
    runtime.RunFrames(6, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_NEAR(s->time(), 0.1f, 1e-4f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    runtime.RunFrames(6, kFrame);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    s->SetTime(0.4f);
    EXPECT_NEAR(s->time(), 0.4f, 1e-4f);
    // Play on a source that is already playing starts over at 0, unlike UnPause, which goes on
    // from where it was held.
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipAndStopEndsThemAll) {
    AudioSource* s = NewSource();
    s->clip = clip.get();
    auto chime = Clip("Chime", 0.2f);
    s->Play();
    s->PlayOneShot(chime.get(), 0.5f);
    s->PlayOneShot(chime.get(), 0.5f);
    // One voice for the clip and one for each shot, although both shots use the same clip.
    EXPECT_EQ(server->PlayingVoices().size(), 3u);
    s->Stop();
    EXPECT_TRUE(server->PlayingVoices().empty());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioTest, OneShotAloneCountsAsPlayingWithItsOwnTime) {
    // The sound manager plays effects this way and picks players by isPlaying and time.
    AudioSource* s = NewSource();
    s->volume = 0.8f;
    s->PlayOneShot(clip.get(), 0.5f);
    EXPECT_TRUE(s->isPlaying());
    // The source's volume and the shot's own scale multiply: 0.8 x 0.5 = 0.4.
    EXPECT_NEAR(Playing().gain, 0.4f, 1e-6f);
    runtime.RunFrames(12, kFrame);
    EXPECT_NEAR(s->time(), 0.2f, 1e-4f);
    // 12 + 20 frames are 0.533 s, just past the clip's end.
    runtime.RunFrames(20, kFrame);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, OneShotBeyondTheLayersCutsTheOldest) {
    AudioSource* s = NewSource();
    for (int i = 0; i < AudioSource::kMaxOneShots; ++i) {
        s->PlayOneShot(clip.get());
        // A frame between the shots gives each layer a different age, so that one of them is
        // clearly the oldest.
        runtime.RunFrames(1, kFrame);
    }
    const auto before = server->PlayingVoices();
    ASSERT_EQ(before.size(), static_cast<size_t>(AudioSource::kMaxOneShots));
    const float oldest = server->Offset(before.front());
    s->PlayOneShot(clip.get());
    EXPECT_EQ(server->PlayingVoices().size(), static_cast<size_t>(AudioSource::kMaxOneShots));
    // No frame runs between the new shot and this check, so a restarted voice reads exactly 0. The
    // same voice is used again, which is why the voice count doesn't grow.
    EXPECT_EQ(server->Offset(before.front()), 0.0f) << "the oldest layer restarted with the new shot";
    EXPECT_GT(oldest, 0.1f);
    EXPECT_EQ(server->voiceCount(), AudioSource::kMaxOneShots);
}

TEST_F(AudioTest, FlatSoundIgnoresWhereItIs) {
    // spatialBlend is left at its default, which means flat sound: neither the distance nor the
    // direction of this far place may reach the voice.
    AudioSource* s = NewSource({300, 0, -200});
    s->clip = clip.get();
    s->volume = 0.7f;
    s->Play();
    EXPECT_FLOAT_EQ(Playing().gain, 0.7f);
    EXPECT_FLOAT_EQ(Playing().panX, 0.0f);
    EXPECT_FLOAT_EQ(Playing().panZ, 0.0f);
    EXPECT_FLOAT_EQ(Playing().pitch, 1.0f);
}

// There is no listener here, so distances count from the origin. Logarithmic gain is minDistance /
// distance: 1 / 4 = 0.25, full volume inside the minimum, and 2 / 10 = 0.2 from the maximum on.
// Linear gain over 0 to 20 is 0.5 at 10. A blend of 0.5 goes halfway from full volume to that: 1 -
// 0.5 x 0.5 = 0.75.
TEST_F(AudioTest, PlacedSoundFadesWithDistanceByItsRolloff) {
    struct Case {
        AudioRolloffMode mode;
        float minDistance, maxDistance, distance, blend, gain;
    };
    const Case cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 500, 0.5f, 1, 1.0f},
        {AudioRolloffMode::Logarithmic, 1, 500, 4, 1, 0.25f},
        {AudioRolloffMode::Logarithmic, 2, 10, 40, 1, 0.2f},  // held from the far distance on
        {AudioRolloffMode::Linear, 0, 20, 10, 1, 0.5f},
        {AudioRolloffMode::Linear, 0, 20, 25, 1, 0.0f},
        {AudioRolloffMode::Custom, 1, 20, 5, 1, 0.75f},  // no curve: falls linearly over 0..max
        {AudioRolloffMode::Custom, 1, 12, 30, 1, 0.0f},
        {AudioRolloffMode::Linear, 0, 20, 10, 0.5f, 0.75f},  // half placed: half the roll-off
    };
    for (const Case& c : cases) {
        AudioSource* s = NewSource({0, 0, c.distance});
        s->clip = clip.get();
        s->spatialBlend = c.blend;
        s->rolloffMode = c.mode;
        s->minDistance = c.minDistance;
        s->maxDistance = c.maxDistance;
        s->Play();
        EXPECT_NEAR(Playing().gain, c.gain, 1e-5f) << static_cast<int>(c.mode) << " at " << c.distance;
        // Playing() expects a single voice, so this one must stop before the next case starts.
        s->Stop();
    }
    AudioSource* curved = NewSource({0, 0, 10});
    curved->rolloffMode = AudioRolloffMode::Custom;
    curved->maxDistance = 20;
    // The curve runs over distance / maxDistance: 10 / 20 = 0.5 lies halfway between 1 and 0.6,
    // which is 0.8.
    curved->customRolloffCurve = engine::AnimationCurve::Linear(0, 1, 1, 0.6f);
    EXPECT_NEAR(curved->RolloffAt(10), 0.8f, 1e-5f);
}

// Pan is a direction in the listener's own axes: x to the right, y up, z ahead. It has length 1
// whatever the distance, so 3, 5 and 10 units away all give 1. Spread scales it by 1 - spread /
// 180: 90 leaves half, 180 leaves nothing.
TEST_F(AudioTest, DirectionIsTakenFromTheListenersView) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->AddComponent<engine::AudioListener>();
    camera->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // looking down +x
    struct Case {
        Vector3 at;
        float spread;
        Vector3 pan;
    };
    const Case cases[] = {
        {{10, 0, 0}, 0, {0, 0, 1}},   // ahead
        {{0, 0, 10}, 0, {-1, 0, 0}},  // +z is on its left
        {{0, 0, -3}, 0, {1, 0, 0}},     {{0, 5, 0}, 0, {0, 1, 0}},
        {{0, 0, -3}, 90, {0.5f, 0, 0}},  // spread takes away half the direction
        {{0, 0, -3}, 180, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        AudioSource* s = NewSource(c.at);
        s->clip = clip.get();
        s->spatialBlend = 1;
        s->spread = c.spread;
        s->Play();
        const auto& p = Playing();
        EXPECT_NEAR(p.panX, c.pan.x, 1e-4f) << engine::ToString(c.at);
        EXPECT_NEAR(p.panY, c.pan.y, 1e-4f) << engine::ToString(c.at);
        EXPECT_NEAR(p.panZ, c.pan.z, 1e-4f) << engine::ToString(c.at);
        s->Stop();
    }
}

// The expected pitch is c / (c - speed x doppler), with c the speed of sound. A level of 2 at
// 17.15 thus equals a level of 1 at 34.3, and a level of 0 leaves the pitch alone.
TEST_F(AudioTest, ApproachingSoundIsHigherAndRecedingLower) {
    struct Case {
        float speed;  // towards the listener at the origin
        float doppler;
        float pitch;
    };
    const float c = engine::AudioSystem::kSpeedOfSound;
    const Case cases[] = {
        {34.3f, 1, c / (c - 34.3f)},
        {-34.3f, 1, c / (c + 34.3f)},
        {34.3f, 0, 1.0f},
        {17.15f, 2, c / (c - 34.3f)},
    };
    for (const Case& k : cases) {
        AudioSource* s = NewSource({0, 0, 50});
        s->clip = clip.get();
        // Looping keeps the voice alive, so that the end of the clip can't interfere with the
        // reading.
        s->loop = true;
        s->spatialBlend = 1;
        s->dopplerLevel = k.doppler;
        s->Play();
        for (int i = 1; i <= 3; ++i) {
            // The source moves by speed x frame time before each frame runs, so the system can see
            // a steady speed from one frame to the next. Several frames are needed because speed
            // comes from a change of place.
            s->transform()->SetPosition({0, 0, 50 - k.speed * static_cast<float>(i * kFrame)});
            runtime.RunFrames(1, kFrame);
        }
        EXPECT_NEAR(Playing().pitch, k.pitch, 1e-3f) << k.speed << " x" << k.doppler;
        s->Stop();
    }
}

TEST_F(AudioTest, DisabledSourceStaysSilentAndDisablingStopsTheSound) {
    AudioSource* s = NewSource();
    s->clip = clip.get();
    s->Play();
    ASSERT_TRUE(s->isPlaying());
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    // Disabling does more than stop the voices: the source gives them up, so a disabled source
    // holds nothing on the server.
    EXPECT_EQ(server->voiceCount(), 0) << "voices go back to the server";
    engine::LogCapture log;
    s->Play();
    s->PlayOneShot(clip.get());
    EXPECT_TRUE(server->PlayingVoices().empty());
    EXPECT_TRUE(log.Contains("disabled audio source", engine::LogType::Warning));
    // Becoming active again with playOnAwake plays the clip.
    s->gameObject()->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    // Switched off before the next round, since activating the object would otherwise start the
    // clip again.
    s->playOnAwake = false;
    s->gameObject()->SetActive(false);
    s->gameObject()->SetActive(true);
    EXPECT_FALSE(s->isPlaying());
}

// Covers both ways to have no clip: Play with the field unset and PlayOneShot given null. Both
// leave the source silent, with a warning and no exception.
TEST_F(AudioTest, NullClipsAreRefusedPolitely) {
    AudioSource* s = NewSource();
    engine::LogCapture log;
    s->Play();
    s->PlayOneShot(nullptr);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(log.Contains("null audio clip", engine::LogType::Warning));
}

TEST_F(AudioTest, CopyTakesTheSettingsNotThePlayback) {
    AudioSource* s = NewSource();
    s->clip = clip.get();
    s->volume = 0.3f;
    s->spatialBlend = 1;
    // Without this the copy could start by itself on becoming active, and the check that playback
    // isn't copied would fail.
    s->playOnAwake = false;
    s->Play();
    GameObject* copy = engine::Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->clip.get(), clip.get());
    EXPECT_FLOAT_EQ(c->volume, 0.3f);
    EXPECT_FALSE(c->isPlaying());
    EXPECT_TRUE(s->isPlaying());
    c->Play();
    // The original and the copy share one clip but play on separate voices.
    EXPECT_EQ(server->PlayingVoices().size(), 2u);
}

TEST_F(AudioTest, ClipThatIsGoneGivesItsBufferBack) {
    AudioSource* s = NewSource();
    auto temporary = Clip("Temporary", 0.1f);
    s->clip = temporary.get();
    s->Play();
    EXPECT_EQ(server->bufferCount(), 1);
    // Ten frames are 0.167 s, so the 0.1 s clip has finished before it is destroyed.
    runtime.RunFrames(10, kFrame);
    temporary.reset();
    EXPECT_FALSE(s->clip) << "the source's clip answers missing";
    s->PlayOneShot(clip.get());
    // The old clip's buffer has made way for the new one; had it been kept, the count would be 2.
    EXPECT_EQ(server->bufferCount(), 1);
    s->PlayOneShot(clip.get());
    EXPECT_EQ(server->bufferCount(), 1) << "one buffer per clip";
}

TEST_F(AudioTest, OneListenerIsHeardAndASecondIsReported) {
    engine::LogCapture log;
    GameObject* a = GameObject::Create("A");
    a->AddComponent<engine::AudioListener>();
    EXPECT_FALSE(log.Contains("audio listeners", engine::LogType::Warning));
    GameObject* b = GameObject::Create("B");
    b->transform()->SetPosition({0, 0, 100});
    b->AddComponent<engine::AudioListener>();
    EXPECT_TRUE(log.Contains("There are 2 audio listeners", engine::LogType::Warning));
    // The listener enabled last is the one heard. When it goes inactive, the earlier one takes
    // over again.
    EXPECT_EQ(engine::AudioSystem::Current()->listener()->gameObject(), b);
    b->SetActive(false);
    EXPECT_EQ(engine::AudioSystem::Current()->listener()->gameObject(), a);
    // The volume is static: it belongs to the listener as a class, not to one of the two, and goes
    // straight to the server's master gain.
    engine::AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(server->masterGain(), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
}

TEST(AudioWithoutSystem, SourcesAreSilentWhenTheRuntimeHasNoAudio) {
    // The runtime is still needed for creating game objects; it just gets no audio system. The
    // calls below must then do nothing and not fail.
    engine::Runtime runtime;
    auto clip = Clip("Beep", 0.5f);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->clip = clip.get();
    s->Play();
    s->PlayOneShot(clip.get());
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
}

// 16-bit samples are divided by 32768: 16384 gives 0.5 and -32768 gives exactly -1. Four samples
// at 8000 a second last 4 / 8000 = 0.0005 s. A frequency of 0 leaves no length to compute, so
// Create throws.
TEST(AudioClipData, SixteenBitSamplesAndBadFrequencies) {
    auto clip = AudioClip::Create("Pcm", std::vector<int16_t>{16384, -32768, 0, 32767}, 8000);
    EXPECT_FLOAT_EQ(clip->data()[0], 0.5f);
    EXPECT_FLOAT_EQ(clip->data()[1], -1.0f);
    EXPECT_EQ(clip->samples(), 4);
    EXPECT_FLOAT_EQ(clip->length(), 0.0005f);
    EXPECT_EQ(clip->name(), "Pcm");
    EXPECT_THROW(AudioClip::Create("Bad", std::vector<float>{0.0f}, 0), std::invalid_argument);
}

}  // namespace
