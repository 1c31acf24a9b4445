#pragma once
// A sound: mono PCM samples at a frequency. Clips are data assets (registered in Resources or made in
// code); sources refer to them through Ref<AudioClip>, which answers missing once the clip is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AudioClip final : public Object {
  public:
    // Samples in -1..1. A frequency of 0 or less is a programming error (std::invalid_argument).
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int frequency);
    static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<int16_t>& samples,
                                             int frequency);

    AudioClip(std::string name, std::vector<float> samples, int frequency);

    int frequency() const { return frequency_; }
    int channels() const { return 1; }
    // Sample frames.
    int samples() const { return static_cast<int>(data_.size()); }
    // Seconds.
    float length() const { return static_cast<float>(data_.size()) / static_cast<float>(frequency_); }
    const std::vector<float>& data() const { return data_; }

  protected:
    // A clip lives as long as its owner keeps it; Destroy does not take it away from sources mid-play.
    void RequestDestroy() override {}

  private:
    std::vector<float> data_;
    int frequency_;
};

}  // namespace engine
