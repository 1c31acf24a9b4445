#pragma once
// A particle effect: emits particles by rate and bursts while playing, or at once with Emit, moves them
// and draws them as soft camera-facing quads. The simulation runs in Update, on game time, so it works
// headless too.
//
// State, as game code relies on it:
// - Play() starts (or resumes) emission; isPlaying is true until a system that does not loop has run its
//   duration and its last particle has died.
// - Stop() ends emission at once and isPlaying turns false; particles still alive fade out on their own
//   (isAlive stays true until then). Stop(..., StopEmittingAndClear) removes them too.
// - Emit(n) adds n particles now without starting the system.
// - With playOnAwake, the system starts at its first frame after being enabled (deactivating its object
//   stops and clears it).
// Play, Stop and Clear act on the particle systems below this one as well unless told otherwise.

#include <cstdint>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/render/Renderer.h"

namespace engine {

// A number that may be constant, random between two constants, or follow a curve over the system's
// duration (or a particle's life, where that applies).
struct MinMaxCurve {
    enum class Mode { Constant, TwoConstants, Curve };
    Mode mode = Mode::Constant;
    float constant = 0;
    float constantMin = 0, constantMax = 0;
    AnimationCurve curve;
    float curveMultiplier = 1;

    MinMaxCurve() = default;
    MinMaxCurve(float value) : constant(value) {}
    MinMaxCurve(float min, float max) : mode(Mode::TwoConstants), constantMin(min), constantMax(max) {}
    MinMaxCurve(float multiplier, AnimationCurve c)
        : mode(Mode::Curve), curve(std::move(c)), curveMultiplier(multiplier) {}
    // `t` is the normalised time for curves, `random` a number in 0..1 for two constants.
    float Evaluate(float t, float random = 0.5f) const;
};

// A colour that may be plain, random between two, taken from a gradient at the system's time, or a
// random point of a gradient.
struct MinMaxGradient {
    enum class Mode { Color, TwoColors, Gradient, RandomColor };
    Mode mode = Mode::Color;
    Color color = Color::white();
    Color colorMin = Color::white(), colorMax = Color::white();
    engine::Gradient gradient;

    MinMaxGradient() = default;
    MinMaxGradient(Color c) : color(c) {}
    MinMaxGradient(Color a, Color b) : mode(Mode::TwoColors), colorMin(a), colorMax(b) {}
    MinMaxGradient(engine::Gradient g) : mode(Mode::Gradient), gradient(std::move(g)) {}
    Color Evaluate(float t, float random = 0.5f) const;
};

enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmittingAndClear, StopEmitting };
enum class ParticleSystemShapeType { Sphere, Hemisphere, Cone, Circle, Box };

class ParticleSystem final : public DynamicRenderer {
  public:
    struct MainModule {
        float duration = 5.0f;
        bool loop = true;
        MinMaxCurve startDelay{0.0f};
        MinMaxCurve startLifetime{5.0f};
        MinMaxCurve startSpeed{5.0f};
        MinMaxCurve startSize{1.0f};
        MinMaxGradient startColor{Color::white()};
        float gravityModifier = 0.0f;
        ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        int maxParticles = 1000;
    };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    struct EmissionModule {
        bool enabled = true;
        MinMaxCurve rateOverTime{10.0f};  // particles per second
        std::vector<Burst> bursts;
    };
    struct ShapeModule {
        bool enabled = true;
        ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
        float radius = 1.0f;
        float angle = 25.0f;  // cone: spread of the directions, degrees
        Vector3 boxSize{1, 1, 1};
    };
    struct ColorOverLifetimeModule {
        bool enabled = false;
        MinMaxGradient color;  // multiplies the start colour over each particle's life
    };
    struct SizeOverLifetimeModule {
        bool enabled = false;
        MinMaxCurve size{1.0f};  // multiplies the start size over each particle's life
    };
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float lifetime = 1;
        float remaining = 1;
        float size = 1;
        Color color = Color::white();
        float random = 0.5f;
    };

    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;
    ColorOverLifetimeModule colorOverLifetime;
    SizeOverLifetimeModule sizeOverLifetime;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds `count` particles now (up to maxParticles), whether or not the system plays.
    void Emit(int count);
    // Runs the simulation forward by `seconds` at once (tests, warm-up).
    void Simulate(float seconds);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seeds the system's own random numbers (it never touches the game's Random).
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool GetWorldBounds(Bounds& out) const override;
    void BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const override;

  private:
    void Advance(float dt);
    void EmitOne();
    float Random01();
    // This system, and with children every one below it too; the list is kept between calls.
    const std::vector<ParticleSystem*>& Family(bool withChildren);
    std::vector<ParticleSystem*> family_;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float time_ = 0;  // into the current cycle
    float delayLeft_ = 0;
    float emitCarry_ = 0;  // fractions of a particle owed by the rate
    size_t nextBurst_ = 0;
    bool autoPlayPending_ = false;
    uint32_t rng_;
};

}  // namespace engine
