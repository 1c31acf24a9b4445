// OpenAL Soft's wave output records the mix to a file, so these tests hear what really played without
// a sound card. The output is chosen before OpenAL reads its configuration, at start-up of this program.
#include "platform/audio/openal/OpenAlAudioServer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes an OpenAL Soft configuration that sends the mix to a 16-bit stereo file, then points the
// environment at it. The process id in both file names keeps test programs that run at the same
// time from writing over each other's recordings.
struct WaveOutput {
    std::string wavPath;
    WaveOutput() {
        const std::string dir = ::testing::TempDir();
        const std::string base = dir + "zandor-openal-" + std::to_string(getpid());
        wavPath = base + ".wav";
        const std::string confPath = base + ".conf";
        std::ofstream conf(confPath);
        conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = "
                "44100\ndither = false\n"
             << "[wave]\nfile = " << wavPath << "\n";
        // Closing flushes the text to disk, so the settings are complete before the variables
        // below lead OpenAL to them.
        conf.close();
        setenv("ALSOFT_CONF", confPath.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
};
// The static local is built on the first call, and later calls hand back the same object, so the
// path that the tests read is the one written into the configuration.
const WaveOutput& Output() {
    static const WaveOutput output;
    return output;
}
// Before main: OpenAL reads the settings once, at its first call.
const WaveOutput& kOutputAtStartUp = Output();

struct Recording {
    int channels = 0;
    std::vector<float> samples;  // interleaved
    // Steps through one channel of the interleaved samples: in stereo, channel 1 reads indexes 1,
    // 3, 5 and so on. An empty recording gives 0, the same as silence, so a test for silence must
    // also check that something was recorded. The step is the channel count, which has to be above
    // zero once there are samples; ReadWave ensures that.
    float Peak(int channel) const {
        float peak = 0;
        for (size_t i = static_cast<size_t>(channel); i < samples.size(); i += static_cast<size_t>(channels))
            peak = std::max(peak, std::fabs(samples[i]));
        return peak;
    }
};

// Reads a little-endian number by starting at the last byte and shifting upwards: the bytes 0x44
// 0xAC give 0xAC44, which is 44100. At most 4 bytes fit in the result.
uint32_t Le(const unsigned char* p, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks of a RIFF file until it meets the sample data and turns that into floats. It
// fails on a wrong header, an unhandled sample format or a file without a data chunk. The format
// chunk must come before the data, because until then the channel count and bit depth are zero and
// the data is refused.
bool ReadWave(const std::string& path, Recording& out) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
        std::memcmp(data.data() + 8, "WAVE", 4) != 0)
        return false;
    int format = 0, bits = 0;
    for (size_t pos = 12; pos + 8 <= data.size();) {
        const uint32_t size = Le(&data[pos + 4], 4);
        const size_t body = pos + 8;
        if (std::memcmp(&data[pos], "fmt ", 4) == 0 && body + 16 <= data.size()) {
            format = static_cast<int>(Le(&data[body], 2));
            out.channels = static_cast<int>(Le(&data[body + 2], 2));
            bits = static_cast<int>(Le(&data[body + 14], 2));
            // 0xFFFE marks the extensible header, where the real format code is the first two
            // bytes of the sub-format, 24 bytes into the chunk.
            if (format == 0xFFFE && body + 26 <= data.size())
                format = static_cast<int>(Le(&data[body + 24], 2));
        } else if (std::memcmp(&data[pos], "data", 4) == 0) {
            // The announced size may run past the end of the file, so it is cut to the bytes that
            // are there.
            const size_t end = std::min(data.size(), body + static_cast<size_t>(size));
            const size_t step = static_cast<size_t>(bits / 8);
            if (out.channels <= 0 || step == 0) return false;
            for (size_t i = body; i + step <= end; i += step) {
                float v = 0;
                if (format == 1 && bits == 16) {
                    // The cast to int16_t restores the sign: 0xC000 becomes -16384 and then -0.5.
                    v = static_cast<float>(static_cast<int16_t>(Le(&data[i], 2))) / 32768.0f;
                } else if (format == 3 && bits == 32) {
                    uint32_t u = Le(&data[i], 4);
                    std::memcpy(&v, &u, 4);
                } else if (format == 1 && bits == 8) {
                    // 8-bit wave samples are unsigned around 128, so 128 is silence and 0 is -1.
                    v = (static_cast<float>(data[i]) - 128.0f) / 128.0f;
                } else {
                    return false;
                }
                out.samples.push_back(v);
            }
            return true;
        }
        // RIFF pads chunks to an even length without counting the pad byte: a body at 20 with size
        // 5 puts the next chunk at 26.
        pos = body + size + (size & 1);
    }
    return false;
}

// Makes a 440 Hz sine at 44100 samples per second, so 0.2 seconds is 8820 samples.
std::vector<float> Tone(float seconds, float amplitude = 0.5f) {
    std::vector<float> s(static_cast<size_t>(seconds * 44100));
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * std::sin(2.0f * 3.14159265f * 440.0f * i / 44100.0f);
    return s;
}

// Gives up after 300 waits of 10 ms, about 3 seconds, so a voice that hangs can't hang the test.
// It returns without reporting that, and the caller has to check the state or the recording.
void WaitUntilStopped(platform::AudioServer& server, platform::AudioVoiceId voice) {
    for (int i = 0; i < 300 && server.State(voice) == platform::VoiceState::Playing; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// Runs a scenario on a new server and returns what was written to the wave file. The inner block
// destroys the server first, so the device is closed before the file is read. If no server can be
// made, the failure is reported and an empty recording comes back.
Recording Record(const std::function<void(platform::OpenAlAudioServer&)>& play) {
    Recording rec;
    {
        std::string error;
        auto server = platform::OpenAlAudioServer::Create(&error);
        if (!server) {
            ADD_FAILURE() << error;
            return rec;
        }
        play(*server);
    }
    EXPECT_TRUE(ReadWave(Output().wavPath, rec)) << Output().wavPath;
    return rec;
}

TEST(OpenAlAudioServer, WaveOutputIsSilentUntilAOneShotPlays) {
    const Recording quiet = Record([](platform::OpenAlAudioServer& server) {
        auto tone = Tone(0.2f);
        const auto buffer = server.CreateBuffer(tone.data(), tone.size(), 44100);
        const auto voice = server.CreateVoice();
        server.SetBuffer(voice, buffer);
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
    });
    // Without this check an empty recording would pass as silence, since its peak is 0 too.
    ASSERT_GT(quiet.samples.size(), 1000u) << "the device ran and recorded";
    EXPECT_EQ(quiet.Peak(0), 0.0f);

    const Recording loud = Record([](platform::OpenAlAudioServer& server) {
        auto tone = Tone(0.2f);
        const auto buffer = server.CreateBuffer(tone.data(), tone.size(), 44100);
        const auto voice = server.CreateVoice();
        server.SetBuffer(voice, buffer);
        server.Play(voice);
        EXPECT_EQ(server.State(voice), platform::VoiceState::Playing);
        WaitUntilStopped(server, voice);
        EXPECT_EQ(server.State(voice), platform::VoiceState::Stopped) << "a one-shot ends by itself";
        // Keeps the device running a little past the end of the voice before Record tears the
        // server down.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    });
    EXPECT_GT(loud.Peak(0), 0.05f);
    EXPECT_LE(loud.Peak(0), 1.0f);
}

TEST(OpenAlAudioServer, PanPutsTheSoundOnThatSide) {
    // Both sides are tried, so swapped channels or a pan that is ignored would show.
    for (float side : {1.0f, -1.0f}) {
        const Recording rec = Record([side](platform::OpenAlAudioServer& server) {
            auto tone = Tone(0.15f);
            const auto buffer = server.CreateBuffer(tone.data(), tone.size(), 44100);
            const auto voice = server.CreateVoice();
            server.SetBuffer(voice, buffer);
            platform::VoiceParams p;
            p.panX = side;
            server.SetParams(voice, p);
            server.Play(voice);
            WaitUntilStopped(server, voice);
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
        });
        ASSERT_EQ(rec.channels, 2);
        const float left = rec.Peak(0), right = rec.Peak(1);
        // The added 0.01 makes the check fail when both channels are silent: 0 is not greater than
        // 0.01.
        if (side > 0)
            EXPECT_GT(right, 2.0f * left + 0.01f) << "left " << left << " right " << right;
        else
            EXPECT_GT(left, 2.0f * right + 0.01f) << "left " << left << " right " << right;
    }
}

TEST(OpenAlAudioServer, GainZeroIsSilentAndPauseHolds) {
    const Recording rec = Record([](platform::OpenAlAudioServer& server) {
        auto tone = Tone(0.3f);
        const auto buffer = server.CreateBuffer(tone.data(), tone.size(), 44100);
        const auto voice = server.CreateVoice();
        server.SetBuffer(voice, buffer);
        platform::VoiceParams p;
        p.gain = 0.0f;
        server.SetParams(voice, p);
        server.Play(voice);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        server.Pause(voice);
        // Read after the pause, so the position should stand still; the sleep below would expose a
        // voice that still advances.
        const float at = server.Offset(voice);
        EXPECT_EQ(server.State(voice), platform::VoiceState::Paused);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FLOAT_EQ(server.Offset(voice), at);
        // Seeks while paused, to a point well inside the 0.3 second tone. The tolerance of 0.01
        // seconds is 441 samples.
        server.SetOffset(voice, 0.1f);
        EXPECT_NEAR(server.Offset(voice), 0.1f, 0.01f);
        server.Stop(voice);
        EXPECT_EQ(server.Offset(voice), 0.0f);
    });
    // Covers the whole scenario, including the 50 ms in which the voice was really playing at gain
    // 0.
    EXPECT_EQ(rec.Peak(0), 0.0f);
}

}  // namespace
