/*
 * Makes clips from float samples or from 16-bit ones, which are converted first and then take the
 * same path, so the constructor's check covers both.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int frequency)
    : data_(std::move(samples)), frequency_(frequency) {
    // A frequency above 0 also keeps length() from dividing by zero.
    if (frequency <= 0) throw std::invalid_argument("AudioClip: the frequency must be greater than 0");
    SetName(std::move(name));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int frequency) {
    return std::make_shared<AudioClip>(std::move(name), std::move(samples), frequency);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<int16_t>& samples,
                                             int frequency) {
    std::vector<float> data(samples.size());
    // Maps -32768 to exactly -1 and 32767 to just under 1, so no sample leaves the range -1..1.
    for (size_t i = 0; i < samples.size(); ++i) data[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), std::move(data), frequency);
}

}  // namespace engine
