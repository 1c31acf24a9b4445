/*
 * Computes every sound effect as mono float samples from sine partials and filtered noise, with no
 * recorded data. Each generator layers tones and noise into one buffer, shapes them with envelopes
 * and filters, and passes the result to Finish, which sets the final level. Gains inside a
 * generator therefore only balance its layers against each other. Noise seeds are fixed or derived
 * from the arguments and timings, so the same call gives the same samples again.
 */
#include "content/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace content {

namespace {

constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;

using Samples = std::vector<float>;

Samples Silence(float seconds) {
    return Samples(static_cast<size_t>(seconds * kRate), 0.0f);
}

float TimeOf(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Deterministic white noise in -1..1.
class Noise {
  public:
    // A xorshift state of 0 would stay 0 for good, so a zero seed is replaced.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to the range: 0x80000000 gives 0, the smallest states give almost
        // -1 and the largest about 1.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // 0..1
    float Uniform() { return (Next() + 1.0f) * 0.5f; }

  private:
    uint32_t state_;
};

// One sine of a tone: its frequency as a multiple of the fundamental, and its level before the
// envelope.
struct Partial {
    float ratio;
    float amplitude;
};

// Additive tone whose frequency may glide: frequency(t) in Hz, envelope(t) in 0..1. Partials above the
// Nyquist frequency are left out so high notes do not alias.
template <class Freq, class Env>
void AddTone(Samples& out, float start, float duration, Freq frequency,
             std::initializer_list<Partial> partials, Env envelope, float gain = 1.0f) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(duration * kRate);
    // The buffer only grows, and samples are added to what is there. Generators can thus overlap
    // notes in any order.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    // The phase is summed step by step instead of computed as frequency times time, so a gliding
    // frequency bends the wave smoothly without jumps.
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = TimeOf(i);
        const float f = frequency(t);
        float v = 0;
        for (const Partial& p : partials)
            if (f * p.ratio < kRate * 0.45f) v += p.amplitude * std::sin(phase * p.ratio);
        out[first + i] += gain * envelope(t) * v;
        phase += kTwoPi * f / kRate;
        // After a thousand turns the phase is folded back below one, as a float loses fine steps
        // when it grows large.
        if (phase > kTwoPi * 1000.0f) phase = std::fmod(phase, kTwoPi);
    }
}

// Attack, hold and release, linear; 0 outside.
auto Gate(float attack, float hold, float release) {
    // Gate(0.05, 0.4, 0.25) rises to 1 at 0.05 s, holds until 0.45 s and reaches 0 at 0.7 s. The
    // three parts should add up to the tone's duration, or the end is cut off or silent. An attack
    // of 0 is never divided by, since no time lies below it.
    return [=](float t) {
        if (t < attack) return t / attack;
        if (t < attack + hold) return 1.0f;
        const float r = (t - attack - hold) / release;
        return r < 1.0f ? 1.0f - r : 0.0f;
    };
}

// Quick attack, then exponential decay with time constant tau.
auto Strike(float attack, float tau) {
    // Strike(0.003, 0.09) peaks at 3 ms and is down to about 37% at 93 ms. It never quite reaches
    // 0, so the fade in Finish closes the tail.
    return [=](float t) { return t < attack ? t / attack : std::exp(-(t - attack) / tau); };
}

auto Constant(float f) {
    return [f](float) { return f; };
}

// Brass-like buzz: a saw's partials, softened.
constexpr std::initializer_list<Partial> kBrass = {{1, 1.0f},  {2, 0.55f}, {3, 0.38f}, {4, 0.26f},
                                                   {5, 0.18f}, {6, 0.12f}, {7, 0.08f}, {8, 0.05f}};
// The top partial is no whole multiple of the fundamental, which gives the slightly metallic ring
// of a struck bar.
constexpr std::initializer_list<Partial> kChime = {{1, 1.0f}, {2, 0.35f}, {3, 0.12f}, {4.2f, 0.06f}};
constexpr std::initializer_list<Partial> kBell = {
    {1, 1.0f}, {2.0f, 0.5f}, {3.0f, 0.25f}, {4.1f, 0.12f}, {5.4f, 0.06f}};
// Mostly odd partials, as in a square wave, with a little of the second to take off the
// hollowness.
constexpr std::initializer_list<Partial> kSquareish = {
    {1, 1.0f}, {3, 0.3f}, {5, 0.15f}, {7, 0.08f}, {2, 0.2f}};

// One-pole low-pass in place.
void LowPass(Samples& s, float cutoff) {
    // The share of the gap to the input that the output closes per sample; a lower cutoff gives a
    // smaller share and a duller sound.
    const float a = 1.0f - std::exp(-kTwoPi * cutoff / kRate);
    float y = 0;
    for (float& v : s) {
        y += a * (v - y);
        v = y;
    }
}

// Band-pass (constant peak gain) with a centre that may move over time.
template <class Centre>
void BandPass(Samples& s, Centre centre, float q) {
    // The last two inputs and outputs. They carry over between samples, so the coefficients can
    // change while the filter runs.
    float x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // The centre is held below half the sample rate, where the formula still describes a band.
        // The coefficients are worked out for each sample because the centre may move; q must be
        // above 0.
        const float w = kTwoPi * std::min(centre(TimeOf(i)), kRate * 0.45f) / kRate;
        const float alpha = std::sin(w) / (2.0f * q);
        const float a0 = 1.0f + alpha;
        const float b0 = alpha / a0, b2 = -alpha / a0;
        const float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
        const float x = s[i];
        // The previous input x1 has no term of its own because its coefficient is 0 in this
        // filter; it is kept only to become x2.
        const float y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s[i] = y;
    }
}

// The envelope is a plain function with one parameter, so Decay reads it as its time constant and
// Flat ignores it. Like AddTone, this adds to the buffer and lengthens it when needed.
void AddNoise(Samples& out, float start, float duration, uint32_t seed, float gain,
              float (*env)(float, float), float param) {
    const size_t first = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(duration * kRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    Noise n(seed);
    for (size_t i = 0; i < count; ++i) out[first + i] += gain * env(TimeOf(i), param) * n.Next();
}

float Decay(float t, float tau) {
    return std::exp(-t / tau);
}
float Flat(float, float) {
    return 1.0f;
}

void Mix(Samples& into, const Samples& part, float start, float gain = 1.0f) {
    const size_t first = static_cast<size_t>(start * kRate);
    if (into.size() < first + part.size()) into.resize(first + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i) into[first + i] += gain * part[i];
}

// Scales to the peak and fades the ends, so nothing clips and nothing clicks.
Samples Finish(Samples s, float peak, float fadeIn = 0.003f, float fadeOut = 0.02f) {
    float top = 0;
    for (float v : s) top = std::max(top, std::fabs(v));
    // A silent or empty buffer has no peak to scale by and is left as it is.
    if (top > 0) {
        const float k = peak / top;
        for (float& v : s) v *= k;
    }
    // Each fade is capped at the clip's length. With a fade of 0 the loop does not run, so nothing
    // is divided by 0. The fades come after the scaling, so a peak inside one ends up lower than
    // asked.
    const size_t in = std::min(s.size(), static_cast<size_t>(fadeIn * kRate));
    const size_t out = std::min(s.size(), static_cast<size_t>(fadeOut * kRate));
    for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    return s;
}

float Semitones(float base, float semitones) {
    // Twelve semitones double the frequency: 523.25 Hz becomes 1046.5 Hz.
    return base * std::pow(2.0f, semitones / 12.0f);
}

}  // namespace

// Plays the notes of one chord together for each beep. A kind without a case keeps the zeroed
// voice, has no beeps and yields 0.02 s of silence.
std::vector<float> SoundSynth::Horn(VehicleKind kind) {
    struct Voice {
        float notes[3];
        int noteCount;
        float length;
        int beeps;
        float gap;
        float attack;
        float cutoff;
    };
    // Bigger vehicles: lower, longer and buzzier; the taxi gives two short toots.
    Voice v{};
    switch (kind) {
        case VehicleKind::Car:
            v = {{440.0f, 554.4f, 0}, 2, 0.38f, 1, 0, 0.015f, 2600};
            break;
        case VehicleKind::Taxi:
            v = {{523.3f, 659.3f, 0}, 2, 0.12f, 2, 0.07f, 0.01f, 3000};
            break;
        case VehicleKind::Truck:
            v = {{185.0f, 233.1f, 0}, 2, 0.7f, 1, 0, 0.03f, 1700};
            break;
        case VehicleKind::Bus:
            v = {{233.1f, 293.7f, 0}, 2, 0.55f, 1, 0, 0.025f, 2000};
            break;
        case VehicleKind::Train:
            v = {{311.1f, 392.0f, 466.2f}, 3, 1.1f, 1, 0, 0.09f, 2200};
            break;
    }
    Samples s;
    const float release = kind == VehicleKind::Train ? 0.25f : 0.06f;
    for (int b = 0; b < v.beeps; ++b) {
        // The taxi's second toot starts at 0.12 + 0.07 = 0.19 s, just after the first one's
        // release ends at 0.18 s. A longer release would run the two together.
        const float start = static_cast<float>(b) * (v.length + v.gap);
        for (int k = 0; k < v.noteCount; ++k) {
            const float note = v.notes[k];
            AddTone(
                s, start, v.length + release,
                [note](float t) { return note * (1.0f + 0.004f * std::sin(kTwoPi * 5.0f * t)); }, kBrass,
                Gate(v.attack, v.length - v.attack, release));
        }
    }
    LowPass(s, v.cutoff);
    // The silence added here takes up the 0.02 s fade-out in Finish, so the horn's own release is
    // not shortened.
    s.resize(s.size() + static_cast<size_t>(0.02f * kRate), 0.0f);
    return Finish(std::move(s), 0.6f);
}

std::vector<float> SoundSynth::BrakeSqueal() {
    Samples s;
    const float length = 0.7f;
    // The pitch sinks from 2600 Hz to about 2390 Hz over the 0.7 s while wavering by 120 Hz seven
    // times a second.
    AddTone(
        s, 0, length, [](float t) { return 2600.0f - 300.0f * t + 120.0f * std::sin(kTwoPi * 7.0f * t); },
        {{1, 1.0f}, {2, 0.25f}}, Gate(0.05f, 0.4f, 0.25f));
    Samples hiss;
    AddNoise(hiss, 0, length, 11, 1.0f, Flat, 0);
    BandPass(hiss, Constant(3200), 6.0f);
    const auto env = Gate(0.03f, 0.45f, 0.22f);
    // The hiss gets its envelope after the filter, so the filter's ringing is shaped too.
    for (size_t i = 0; i < hiss.size(); ++i) hiss[i] *= env(TimeOf(i));
    Mix(s, hiss, 0, 0.6f);
    return Finish(std::move(s), 0.45f);
}

std::vector<float> SoundSynth::CrashThud() {
    Samples s;
    const float length = 0.7f;
    // The pitch drops from 110 Hz towards 35 Hz within a few tenths of a second, which is heard as
    // a thud more than as a note.
    AddTone(
        s, 0, length, [](float t) { return 35.0f + 75.0f * std::exp(-t / 0.08f); }, {{1, 1.0f}, {2, 0.3f}},
        Strike(0.002f, 0.13f));
    Samples crunch;
    AddNoise(crunch, 0, length, 23, 1.0f, Decay, 0.09f);
    LowPass(crunch, 1400);
    Mix(s, crunch, 0, 1.2f);
    // A little metal in it.
    for (float f : {520.0f, 1370.0f, 2210.0f})
        AddTone(s, 0.005f, 0.5f, Constant(f), {{1, 1.0f}}, Strike(0.001f, 0.12f), 0.12f);
    return Finish(std::move(s), 0.85f);
}

std::vector<float> SoundSynth::Impact() {
    Samples s;
    const float length = 0.9f;
    AddTone(
        s, 0, length, [](float t) { return 30.0f + 60.0f * std::exp(-t / 0.15f); }, {{1, 1.0f}, {2, 0.4f}},
        Strike(0.004f, 0.25f));
    Samples blast;
    AddNoise(blast, 0, length, 37, 1.0f, Decay, 0.2f);
    LowPass(blast, 900);
    Mix(s, blast, 0, 1.5f);
    // The tone is still at about 3% of its peak after 0.9 s, so the fade-out is longer than the
    // default.
    return Finish(std::move(s), 0.85f, 0.003f, 0.08f);
}

std::vector<float> SoundSynth::CoinChime(int scaleStep) {
    static constexpr int kScale[7] = {0, 2, 4, 5, 7, 9, 11};
    // Steps count along a major scale and are clamped to 0..6. Step 4 is 7 semitones up, so 1318.5
    // Hz becomes about 1975.5 Hz.
    const float base = Semitones(1318.5f, static_cast<float>(kScale[std::clamp(scaleStep, 0, 6)]));
    Samples s;
    AddTone(s, 0, 0.35f, Constant(base), kChime, Strike(0.003f, 0.09f));
    // The second note, a fifth higher, enters 55 ms later while the first still rings.
    AddTone(s, 0.055f, 0.3f, Constant(base * 1.5f), kChime, Strike(0.003f, 0.09f), 0.8f);
    return Finish(std::move(s), 0.6f);
}

std::vector<float> SoundSynth::BigCoinChime() {
    Samples s;
    const float notes[] = {1046.5f, 1318.5f, 1568.0f, 2093.0f};
    // Notes enter every 60 ms; the last is held longer and decays more slowly, ending at 0.68 s.
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.06f * static_cast<float>(i), i == 3 ? 0.5f : 0.3f, Constant(notes[i]), kChime,
                Strike(0.003f, i == 3 ? 0.16f : 0.08f));
    return Finish(std::move(s), 0.65f);
}

std::vector<float> SoundSynth::CrossingBell() {
    Samples s = Silence(3.0f);
    // Two bells struck in turn, about two and a half times a second.
    int strike = 0;
    // Strikes fall at 0, 0.4 and so on to 2.4 s, seven in all. Each lasts 0.39 s, so one bell has
    // stopped before the other is struck.
    for (float t = 0.0f; t < 2.7f; t += 0.4f, ++strike) {
        const float f = (strike % 2 == 0) ? 880.0f : 830.6f;
        AddTone(s, t, 0.39f, Constant(f), kBell, Strike(0.001f, 0.16f));
    }
    s.resize(static_cast<size_t>(3.0f * kRate));
    return Finish(std::move(s), 0.7f, 0.002f, 0.3f);
}

std::vector<float> SoundSynth::TrainRumble() {
    const float length = 3.5f;
    Samples s = Silence(length);
    // Brown noise for the rolling mass.
    Noise n(53);
    float brown = 0;
    for (float& v : s) {
        // A running sum of the noise that leaks 1.5% per sample; without the leak it would drift
        // away from zero.
        brown = 0.985f * brown + 0.06f * n.Next();
        v = brown;
    }
    LowPass(s, 300);
    // The wheels over rail joints: two clacks every half second.
    Samples clacks;
    for (float t = 0.1f; t < length - 0.3f; t += 0.5f) {
        for (float off : {0.0f, 0.09f}) {
            Samples c;
            // The seed comes from the clack's time, so the clacks differ from one another yet
            // repeat exactly on the next call.
            AddNoise(c, 0, 0.06f, static_cast<uint32_t>(t * 1000 + off * 100) + 7, 1.0f, Decay, 0.012f);
            BandPass(c, Constant(1400), 2.0f);
            Mix(clacks, c, t + off);
        }
    }
    clacks.resize(s.size(), 0.0f);
    float bodyPeak = 0, clackPeak = 0;
    for (float v : s) bodyPeak = std::max(bodyPeak, std::fabs(v));
    for (float v : clacks) clackPeak = std::max(clackPeak, std::fabs(v));
    // The clacks are kept in their own buffer until here so that both peaks can be measured. They
    // are brought to half the rumble's peak, however strong the filters left either one.
    if (clackPeak > 0 && bodyPeak > 0) Mix(s, clacks, 0, 0.5f * bodyPeak / clackPeak);
    // 0.6 s in, 2.1 s held and 0.8 s out fill the 3.5 s exactly.
    const auto env = Gate(0.6f, length - 1.4f, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= env(TimeOf(i));
    return Finish(std::move(s), 0.7f);
}

std::vector<float> SoundSynth::Splash() {
    const float length = 0.9f;
    Samples s;
    AddNoise(s, 0, length, 71, 1.0f, Flat, 0);
    // The band slides from 2500 Hz down towards 600 Hz, so the splash starts bright and turns
    // dull.
    BandPass(
        s, [](float t) { return 600.0f + 1900.0f * std::exp(-t / 0.18f); }, 1.2f);
    const auto env = Strike(0.01f, 0.22f);
    for (size_t i = 0; i < s.size(); ++i) s[i] *= env(TimeOf(i));
    // Bubbles: little rising chirps.
    Noise n(5);
    // Measured after the envelope, so the bubbles keep the same balance with the water whatever
    // level the filter leaves.
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    for (int b = 0; b < 6; ++b) {
        const float at = 0.1f + 0.5f * n.Uniform();
        const float from = 450.0f + 300.0f * n.Uniform();
        // Over its 0.05 s a chirp rises by 60%, for example from 500 Hz to 800 Hz.
        AddTone(
            s, at, 0.05f, [from](float t) { return from * (1.0f + 12.0f * t); }, {{1, 1.0f}},
            Strike(0.002f, 0.015f), 0.3f * peak);
    }
    s.resize(static_cast<size_t>(length * kRate), 0.0f);
    return Finish(std::move(s), 0.7f);
}

std::vector<float> SoundSynth::GoalFanfare() {
    Samples s;
    const float c5 = 523.25f;
    // Da-da-da-daaa: up the major chord, then the chord held with a little vibrato.
    const float steps[] = {0, 4, 7};
    // Each note lasts 0.16 s but the next starts after 0.15 s, so the short overlap leaves no gap.
    for (int i = 0; i < 3; ++i)
        AddTone(s, 0.15f * static_cast<float>(i), 0.16f, Constant(Semitones(c5, steps[i])), kSquareish,
                Gate(0.01f, 0.1f, 0.05f));
    for (float st : {12.0f, 16.0f, 19.0f}) {
        const float f = Semitones(c5, st);
        AddTone(
            s, 0.45f, 1.25f,
            [f](float t) {
                // The vibrato grows from nothing to its full 0.6% over the first half second, so
                // the chord starts steady.
                return f * (1.0f + 0.006f * std::sin(kTwoPi * 5.5f * t) * std::min(1.0f, t * 2));
            },
            kSquareish, Gate(0.02f, 0.75f, 0.48f), st == 12.0f ? 1.0f : 0.7f);
    }
    LowPass(s, 4000);
    return Finish(std::move(s), 0.7f);
}

std::vector<float> SoundSynth::ButtonClick() {
    Samples s;
    AddTone(s, 0, 0.06f, Constant(1500), {{1, 1.0f}, {2.7f, 0.3f}}, Strike(0.0008f, 0.008f));
    AddNoise(s, 0, 0.01f, 3, 0.4f, Decay, 0.002f);
    // The default 3 ms fade-in would swallow the click's 0.8 ms attack, so both fades are much
    // shorter.
    return Finish(std::move(s), 0.5f, 0.0005f, 0.01f);
}

std::vector<float> SoundSynth::Praise() {
    Samples s;
    const float notes[] = {1568.0f, 1975.5f, 2349.3f, 3136.0f};
    // Each note is 12% of the first one's level softer than the one before: 1, 0.88, 0.76, 0.64.
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.05f * static_cast<float>(i), 0.4f, Constant(notes[i]), kChime, Strike(0.002f, 0.1f),
                1.0f - 0.12f * static_cast<float>(i));
    return Finish(std::move(s), 0.55f);
}

std::vector<float> SoundSynth::EngineLoop(VehicleKind kind) {
    // Firing rate and the colour of the exhaust: heavier engines fire slower and rumble lower.
    float firing = 36, body = 110;
    switch (kind) {
        case VehicleKind::Car:
            firing = 36;
            body = 110;
            break;
        case VehicleKind::Taxi:
            firing = 40;
            body = 125;
            break;
        case VehicleKind::Truck:
            firing = 24;
            body = 70;
            break;
        case VehicleKind::Bus:
            firing = 26;
            body = 80;
            break;
        case VehicleKind::Train:
            firing = 18;
            body = 55;
            break;
    }
    // Whole firing cycles so the loop has no seam.
    const int cycles = static_cast<int>(firing * 1.0f);
    // The car's 36 firings a second give 36 cycles in one second of samples. The body frequencies
    // are whole numbers of hertz, so their waves also complete whole cycles in it; a fractional
    // rate or body would need checking at the seam.
    const size_t count = static_cast<size_t>(static_cast<float>(cycles) / firing * kRate);
    Samples s(count, 0.0f);
    Noise noise(0x5EED1234u + static_cast<uint32_t>(kind));
    float lp = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = TimeOf(i);
        // The position within the current firing, from 0 up to 1; both the pulse and the puff are
        // driven by it.
        const float cyc = t * firing - std::floor(t * firing);
        // Each firing: a short pulse of the body tone and a puff of filtered noise.
        const float pulse = std::exp(-cyc * 5.0f);
        const float tone = std::sin(kTwoPi * body * t) + 0.5f * std::sin(kTwoPi * body * 2 * t) +
                           0.25f * std::sin(kTwoPi * body * 3 * t);
        // A one-pole low-pass kept running across firings, so the noise does not restart with each
        // pulse.
        lp += (noise.Next() - lp) * 0.08f;
        // The puff fades out at each cycle's edge, so the loop's two ends meet at silence.
        const float puff = 1.6f * lp * std::sin(3.14159265f * cyc);
        s[i] = (0.7f * tone + puff) * (0.35f + 0.65f * pulse) + 0.3f * std::sin(kTwoPi * firing * t);
    }
    // No fades: the ends meet.
    return Finish(std::move(s), 0.45f, 0.0f, 0.0f);
}

std::vector<float> SoundSynth::RouletteTick() {
    Samples s;
    AddTone(s, 0, 0.05f, Constant(2200), {{1, 1.0f}, {1.5f, 0.4f}}, Strike(0.0005f, 0.012f));
    return Finish(std::move(s), 0.45f, 0.0005f, 0.01f);
}

std::vector<float> SoundSynth::UnlockFanfare() {
    Samples s;
    const float g5 = 783.99f;
    // A rising arpeggio that lands on a bright held chord with a sparkle on top.
    const float steps[] = {0, 4, 7, 12};
    // The arpeggio starts an octave below the chord and reaches its root with the fourth note.
    // Notes of 0.12 s every 0.09 s overlap, and the last runs into the chord at 0.38 s.
    for (int i = 0; i < 4; ++i)
        AddTone(s, 0.09f * static_cast<float>(i), 0.12f, Constant(Semitones(g5, steps[i] - 12)), kSquareish,
                Gate(0.005f, 0.07f, 0.04f));
    for (float st : {0.0f, 4.0f, 7.0f})
        AddTone(s, 0.38f, 0.9f, Constant(Semitones(g5, st)), kSquareish, Gate(0.01f, 0.5f, 0.38f),
                st == 0.0f ? 1.0f : 0.7f);
    // Two octaves above the root, about 3136 Hz, and so still under the low-pass cutoff that
    // follows.
    AddTone(s, 0.42f, 0.5f, Constant(Semitones(g5, 24)), {{1, 1.0f}}, Strike(0.002f, 0.12f), 0.4f);
    LowPass(s, 5000);
    return Finish(std::move(s), 0.65f);
}

}  // namespace content
