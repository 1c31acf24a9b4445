/*
 * Checks that the silent audio server keeps believable playback state without a sound device. Time
 * passes only through Update, which moves each playing voice by the elapsed seconds times its
 * pitch and then stops or wraps it at the end of its buffer. The fixture gives every test one
 * voice bound to a 0.1 s buffer, so expected offsets can be added up by hand. Id 0 means that a
 * buffer or voice could not be created.
 */
#include "platform/audio/null/NullAudioServer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::VoiceState;

class NullAudioServerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::vector<float> samples(4410, 0.25f);  // 0.1 s at 44.1 kHz
        buffer = server.CreateBuffer(samples.data(), samples.size(), 44100);
        voice = server.CreateVoice();
        // A failed creation ends the set-up here, before an invalid id could reach SetBuffer.
        ASSERT_NE(buffer, 0u);
        ASSERT_NE(voice, 0u);
        server.SetBuffer(voice, buffer);
    }
    platform::NullAudioServer server;
    platform::AudioBufferId buffer = 0;
    platform::AudioVoiceId voice = 0;
};

TEST_F(NullAudioServerTest, VoicePlaysByTheFrameClockAndFinishes) {
    EXPECT_EQ(server.State(voice), VoiceState::Stopped);
    server.Play(voice);
    EXPECT_EQ(server.State(voice), VoiceState::Playing);
    server.Update(0.04);
    EXPECT_NEAR(server.Offset(voice), 0.04f, 1e-6f);
    server.Update(0.04);
    EXPECT_EQ(server.State(voice), VoiceState::Playing);
    // 0.12 s exceeds the 0.1 s buffer, so the voice stops and its offset returns to 0 instead of
    // staying at the end.
    server.Update(0.04);
    EXPECT_EQ(server.State(voice), VoiceState::Stopped);
    EXPECT_EQ(server.Offset(voice), 0.0f);
}

TEST_F(NullAudioServerTest, PitchSpeedsPlaybackAndLoopWraps) {
    platform::VoiceParams p;
    p.pitch = 2.0f;
    p.loop = true;
    server.SetParams(voice, p);
    server.Play(voice);
    server.Update(0.03);
    // Pitch scales the time played: 0.03 s at pitch 2 covers 0.06 s of the buffer.
    EXPECT_NEAR(server.Offset(voice), 0.06f, 1e-6f);
    server.Update(0.03);  // 0.12 s into a 0.1 s buffer
    EXPECT_EQ(server.State(voice), VoiceState::Playing);
    // The overshoot is kept on wrapping, 0.12 - 0.1 = 0.02, so a loop does not lose time at the
    // seam.
    EXPECT_NEAR(server.Offset(voice), 0.02f, 1e-6f);
}

TEST_F(NullAudioServerTest, PauseKeepsThePlaceStopRewindsAndPlayRestarts) {
    server.Play(voice);
    server.Update(0.05);
    server.Pause(voice);
    // Half a second is five times the buffer length, so a paused voice that still advanced would
    // show it.
    server.Update(0.5);
    EXPECT_EQ(server.State(voice), VoiceState::Paused);
    EXPECT_NEAR(server.Offset(voice), 0.05f, 1e-6f);
    server.Play(voice);
    EXPECT_NEAR(server.Offset(voice), 0.05f, 1e-6f) << "resumes where it paused";
    // Resuming is not a new start, so the count stays at 1. Playing a voice that is already
    // playing rewinds it and counts again.
    EXPECT_EQ(server.starts(voice), 1);
    server.Play(voice);
    EXPECT_EQ(server.Offset(voice), 0.0f) << "playing again restarts";
    EXPECT_EQ(server.starts(voice), 2);
    server.Update(0.02);
    server.Stop(voice);
    EXPECT_EQ(server.State(voice), VoiceState::Stopped);
    EXPECT_EQ(server.Offset(voice), 0.0f);
    // The voice is stopped here, and seeking still works on it.
    server.SetOffset(voice, 5.0f);
    EXPECT_NEAR(server.Offset(voice), 0.1f, 1e-6f) << "seeking clamps to the buffer";
}

TEST_F(NullAudioServerTest, BadCallsAreHarmless) {
    // The argument limits the number of voices, so the second request fails with 0.
    platform::NullAudioServer small(1);
    EXPECT_NE(small.CreateVoice(), 0u);
    EXPECT_EQ(small.CreateVoice(), 0u) << "out of voices";
    EXPECT_EQ(server.CreateBuffer(nullptr, 10, 44100), 0u);
    EXPECT_EQ(server.CreateBuffer(nullptr, 0, 0), 0u);
    // An unknown id is ignored and reads as Stopped.
    server.Play(12345);
    EXPECT_EQ(server.State(12345), VoiceState::Stopped);
    const platform::AudioVoiceId empty = server.CreateVoice();
    server.Play(empty);
    EXPECT_EQ(server.State(empty), VoiceState::Stopped) << "no buffer, nothing plays";
    server.Play(voice);
    server.DestroyBuffer(buffer);
    // Destroying the buffer stops the voice that uses it and leaves it with nothing to play, so
    // the later Play has no effect.
    EXPECT_EQ(server.State(voice), VoiceState::Stopped);
    server.Play(voice);
    EXPECT_EQ(server.State(voice), VoiceState::Stopped);
}

}  // namespace
