/*
 * Gives the sound tests their common ground: SetUp builds the runtime on top of the user fixture,
 * Clip makes test sounds, and Step moves time forward in fixed 1/60 s frames.
 */
#pragma once
// A headless runtime with the null sound server, a data folder of its own, and the player's switches on.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "framework/core/Config.h"
#include "platform/audio/null/NullAudioServer.h"
#include "tests/services/user/UserFixture.h"

namespace soundtest {

constexpr double kFrame = 1.0 / 60.0;

class SoundTest : public testing_support::UserTest {
  protected:
    void SetUp() override {
        UserTest::SetUp();
        engine::Screen::SetSize(540, 960);
        rt = std::make_unique<engine::Runtime>();
        rt->AddSystem(std::make_unique<engine::AudioSystem>(std::make_unique<platform::NullAudioServer>()));
        Orvik::Config::Instance()->SetCanPlaySound(true);
        Orvik::Config::Instance()->SetCanPlayVibration(true);
    }
    void TearDown() override {
        // The runtime goes before the base fixture is torn down, in reverse order of SetUp, and
        // while the clips are still alive.
        rt.reset();
        UserTest::TearDown();
    }
    engine::AudioClip* Clip(const std::string& name, float seconds) {
        // The fixture shares ownership of the clip, so the raw pointer stays valid for the whole
        // test. At 8000 samples a second, 0.5 s makes 4000 samples.
        clips.push_back(engine::AudioClip::Create(
            name, std::vector<float>(static_cast<size_t>(seconds * 8000), 0.1f), 8000));
        return clips.back().get();
    }
    void Step(int frames = 1) { rt->RunFrames(frames, kFrame); }

    std::unique_ptr<engine::Runtime> rt;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
};

}  // namespace soundtest
