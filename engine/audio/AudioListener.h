#pragma once
// Where the game is heard from: one per scene, on the camera. Without one, sounds are heard from the
// world origin looking down +z. The master volume applies to every source.

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Behaviour {
  public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Behaviour(other) {}
    ~AudioListener() override;

    // Master volume 0..1.
    static float volume();
    static void SetVolume(float value);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    class AudioSystem* system_ = nullptr;
};

}  // namespace engine
