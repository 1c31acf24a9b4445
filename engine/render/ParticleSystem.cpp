/*
 * Simulates particles on the CPU and turns them into quads that face the camera. Play and Stop
 * switch emission on and off, while Advance, driven by Update or Simulate, ages the live particles
 * first and then adds new ones through EmitOne. The particle list does not depend on the playing
 * flag, so particles already alive run out their lives after a plain stop. GetWorldBounds and
 * BuildGeometry only read that list, applying the node's matrix there when the simulation space is
 * local.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DynamicGeometry.h"

namespace engine {
namespace {
uint32_t nextSeed = 0x9E3779B9u;
// Floor for the cycle length: it keeps the divisions by duration finite, and with a zero duration
// the looping emission in Advance would take zero-length steps and never finish.
constexpr float kMinDuration = 0.01f;
}  // namespace

float MinMaxCurve::Evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Constant:
            return constant;
        case Mode::TwoConstants:
            return constantMin + (constantMax - constantMin) * Mathf::Clamp01(random);
        case Mode::Curve:
            return curve.Evaluate(t) * curveMultiplier;
    }
    return constant;
}

Color MinMaxGradient::Evaluate(float t, float random) const {
    switch (mode) {
        case Mode::Color:
            return color;
        case Mode::TwoColors:
            return Color::Lerp(colorMin, colorMax, random);
        case Mode::Gradient:
            return gradient.Evaluate(Mathf::Clamp01(t));
        // Here random, not t, picks the place on the gradient, so a caller that passes the same
        // random again gets the same colour at any age.
        case Mode::RandomColor:
            return gradient.Evaluate(Mathf::Clamp01(random));
    }
    return color;
}

ParticleSystem::ParticleSystem() : rng_(nextSeed += 0x6D2B79F5u) {}

// Copies the settings but no live particles or playback state, and takes a fresh seed so that the
// copy does not repeat the original's random sequence.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : DynamicRenderer(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      rng_(nextSeed += 0x6D2B79F5u) {}

float ParticleSystem::Random01() {
    // xorshift32: the effect's own stream, so effects never shift the game's seeded random numbers.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result can be 0 but
    // never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

// The returned list is a member that the next call on this system refills, so don't keep the
// reference.
const std::vector<ParticleSystem*>& ParticleSystem::Family(bool withChildren) {
    if (!withChildren || !gameObject())
        family_.assign(1, this);
    else
        gameObject()->GetComponentsInChildren<ParticleSystem>(true, family_);
    return family_;
}

void ParticleSystem::OnEnable() {
    autoPlayPending_ = true;
}

void ParticleSystem::OnDisable() {
    autoPlayPending_ = false;
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) {
        // A paused system only resumes, with its time, carry and bursts as they were.
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        // Playing again while still emitting changes nothing. A system that has finished emitting
        // but still has particles does restart, and keeps them.
        if (ps->playing_ && ps->emitting_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0;
        ps->emitCarry_ = 0;
        ps->nextBurst_ = 0;
        ps->delayLeft_ = ps->main.startDelay.Evaluate(0, ps->Random01());
        // In time order; sorted once, as the sort takes a buffer.
        auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
        if (!std::is_sorted(ps->emission.bursts.begin(), ps->emission.bursts.end(), earlier))
            std::stable_sort(ps->emission.bursts.begin(), ps->emission.bursts.end(), earlier);
        // A negative maximum must become 0 before the cast, or it would turn into a huge size.
        const auto cap = static_cast<size_t>(std::max(ps->main.maxParticles, 0));
        if (ps->particles_.capacity() < cap) ps->particles_.reserve(cap);
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* ps : Family(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        // With the pause lifted too, particles left by a plain stop go on moving and ageing.
        ps->paused_ = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // An idle, empty system is not marked paused, since the next Play would then merely clear the
    // mark instead of starting it.
    for (ParticleSystem* ps : Family(withChildren))
        if (ps->playing_ || !ps->particles_.empty()) ps->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

// Works whether or not the system is playing. The maximum counts live particles, so fewer than
// count may appear.
void ParticleSystem::Emit(int count) {
    const auto cap = static_cast<size_t>(std::max(main.maxParticles, 0));
    if (particles_.capacity() < cap) particles_.reserve(cap);
    for (int i = 0; i < count && particles_.size() < cap; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
    if (particles_.size() >= static_cast<size_t>(std::max(main.maxParticles, 0))) return;
    const float duration = std::max(main.duration, kMinDuration);
    const float t = Mathf::Clamp01(time_ / duration);
    Particle p;
    p.random = Random01();
    p.lifetime = main.startLifetime.Evaluate(t, Random01());
    // A particle without a lifetime is dropped here, before it takes up a place in the list.
    if (p.lifetime <= 0) return;
    p.remaining = p.lifetime;
    p.size = main.startSize.Evaluate(t, Random01());
    p.color = main.startColor.Evaluate(t, Random01());

    Vector3 pos, dir{0, 0, 1};
    if (shape.enabled) {
        const float r = shape.radius;
        switch (shape.shapeType) {
            case ParticleSystemShapeType::Sphere:
            case ParticleSystemShapeType::Hemisphere: {
                // An even z together with an even angle around it spreads directions evenly over
                // the sphere.
                const float z = Random01() * 2 - 1;
                const float a = Random01() * 2 * Mathf::PI;
                const float s = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {s * std::cos(a), s * std::sin(a), z};
                if (shape.shapeType == ParticleSystemShapeType::Hemisphere) dir.z = std::fabs(dir.z);
                // The cube root fills the volume evenly: the inner half of the radius holds an
                // eighth of the volume, and a random of 0.125 gives exactly half the radius.
                pos = dir * (r * std::cbrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Cone: {
                const float a = Random01() * 2 * Mathf::PI;
                // The square root does the same for a disc, where a random of 0.25 gives half the
                // radius.
                const float f = std::sqrt(Random01());
                const Vector2 disc{std::cos(a) * f, std::sin(a) * f};
                pos = {disc.x * r, disc.y * r, 0};
                // A particle at the rim leaves at the full angle and one at the centre goes
                // straight along z. The clamp keeps the tangent finite short of 90 degrees.
                const float spread = std::tan(Mathf::Clamp(shape.angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
                dir = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
                break;
            }
            case ParticleSystemShapeType::Circle: {
                const float a = Random01() * 2 * Mathf::PI;
                dir = {std::cos(a), std::sin(a), 0};
                pos = dir * (r * std::sqrt(Random01()));
                break;
            }
            case ParticleSystemShapeType::Box:
                pos = {(Random01() - 0.5f) * shape.boxSize.x, (Random01() - 0.5f) * shape.boxSize.y,
                       (Random01() - 0.5f) * shape.boxSize.z};
                break;
        }
    }
    p.velocity = dir * main.startSpeed.Evaluate(t, Random01());
    p.position = pos;
    // In world space the node's placement counts only at birth, so later moves of the node leave
    // the particle behind.
    if (main.simulationSpace == ParticleSystemSimulationSpace::World && gameObject()) {
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity);
    }
    particles_.push_back(p);
}

void ParticleSystem::Advance(float dt) {
    if (paused_ || dt <= 0) return;
    const Vector3 gravity{0, -9.81f * main.gravityModifier * dt, 0};
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remaining -= dt;
        if (p.remaining <= 0) {
            // The last particle fills the gap and i stays put, so that one is aged in this pass
            // too. Removal is cheap but does not keep the order.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity;
        p.position += p.velocity * dt;
        ++i;
    }
    if (playing_ && emitting_) {
        // Only the time beyond the start delay emits: with 0.01 s of delay left and a dt of 0.03,
        // 0.02 s remain.
        float left = dt;
        if (delayLeft_ > 0) {
            const float used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        const float duration = std::max(main.duration, kMinDuration);
        while (left > 0 && emitting_) {
            // Steps end at the cycle's end, so a long frame is split: at time 0.95 of a 1 s loop,
            // a dt of 0.1 runs 0.05 to the end and 0.05 in the next cycle.
            const float step = std::min(left, duration - time_);
            if (emission.enabled) {
                emitCarry_ +=
                    std::max(0.0f, emission.rateOverTime.Evaluate(time_ / duration, Random01())) * step;
                const int n = static_cast<int>(emitCarry_);
                // The fraction is carried over, so low rates still emit: 10 per second at 60 steps
                // per second adds about 0.17 a step, one particle roughly every sixth step.
                emitCarry_ -= static_cast<float>(n);
                for (int k = 0; k < n; ++k) EmitOne();
            }
            time_ += step;
            left -= step;
            // Runs before the wrap below, so a burst set at the very end of the cycle still fires.
            // The small tolerance absorbs rounding in the summed time.
            while (emission.enabled && nextBurst_ < emission.bursts.size() &&
                   emission.bursts[nextBurst_].time <= time_ + 1e-6f) {
                for (int k = 0; k < emission.bursts[nextBurst_].count; ++k) EmitOne();
                ++nextBurst_;
            }
            if (time_ >= duration - 1e-6f) {
                if (main.loop) {
                    time_ = 0;
                    nextBurst_ = 0;
                } else {
                    time_ = duration;
                    emitting_ = false;
                }
            }
        }
    }
    // A system that has stopped emitting by itself keeps playing until its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

// Small steps keep the motion close to that of normal play: 0.04 s becomes two steps of 1/60 and a
// shorter last one. It does not call Play, so a system that isn't playing only ages its particles.
void ParticleSystem::Simulate(float seconds) {
    const float step = 1.0f / 60.0f;
    while (seconds > 0) {
        Advance(std::min(step, seconds));
        seconds -= step;
    }
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        // Decided at the first frame, not at creation, so a builder can still switch playOnAwake off.
        autoPlayPending_ = false;
        if (main.playOnAwake) Play(false);
    }
    Advance(main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

// Returns false and leaves out untouched when there are no particles.
bool ParticleSystem::GetWorldBounds(Bounds& out) const {
    if (particles_.empty()) return false;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    Vector3 mn{Mathf::Infinity, Mathf::Infinity, Mathf::Infinity}, mx = mn * -1.0f;
    float biggest = 0;
    for (const Particle& p : particles_) {
        const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        mn = Vector3::Min(mn, w);
        mx = Vector3::Max(mx, w);
        biggest = std::max(biggest, p.size);
    }
    // A quad's corner lies about 0.71 of its size from its centre, so growing by the full size
    // covers it whichever way the camera faces.
    float grow = biggest;
    if (sizeOverLifetime.enabled) grow *= 2;  // curves may swell a particle past its start size
    if (local) {
        const Vector3 s = transform()->lossyScale();
        // The largest axis is never below the average that BuildGeometry scales by, so the box
        // errs on the large side.
        grow *= std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    }
    out.SetMinMax(mn - Vector3::one() * grow, mx + Vector3::one() * grow);
    return true;
}

void ParticleSystem::BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const {
    if (particles_.empty()) return;
    const bool local = main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix4x4& m = transform()->localToWorldMatrix();
    float scale = 1;
    if (local) {
        const Vector3 s = transform()->lossyScale();
        scale = (std::fabs(s.x) + std::fabs(s.y) + std::fabs(s.z)) / 3.0f;
    }
    out.Begin(sharedMaterial().get(), nullptr, Color::white(), -1, &propertyBlock());
    for (const Particle& p : particles_) {
        // Runs from 0 at birth to 1 at death.
        const float age = p.lifetime > 0 ? 1.0f - p.remaining / p.lifetime : 1.0f;
        float size = p.size * scale;
        // The particle's stored random is passed each frame, so a choice between two values holds
        // for its whole life instead of flickering.
        if (sizeOverLifetime.enabled) size *= sizeOverLifetime.size.Evaluate(age, p.random);
        Color c = p.color;
        if (colorOverLifetime.enabled) c = c * colorOverLifetime.color.Evaluate(age, p.random);
        if (size <= 0 || c.a <= 0) continue;
        const Vector3 w = local ? m.MultiplyPoint3x4(p.position) : p.position;
        const Vector3 r = camera.right * (size * 0.5f), u = camera.up * (size * 0.5f);
        out.AddQuad(w - r - u, w - r + u, w + r + u, w + r - u, {0, 0}, {1, 1}, DynamicGeometry::Pack(c));
    }
    // If every particle was skipped above, End drops the empty piece.
    out.End();
}

}  // namespace engine
