// Particle simulation runs headless: emission counts, play state and start values.

#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

// Runs particle systems inside a real Runtime, stepping whole frames and comparing particle counts
// and play state with what the settings predict. Make gives a quiet system that emits nothing by
// itself: no looping, one second long, half-second particles, zero rate. A test then changes the
// few settings it is about, starts the system with Play or Emit, and lets Seconds move time on.
// The fixture's runtime is there before any object is made, and systems made in one test live in
// it side by side.
class Particles : public ::testing::Test {
  protected:
    ParticleSystem* Make(bool playOnAwake = false) {
        GameObject* go = GameObject::Create("effect");
        ParticleSystem* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = playOnAwake;
        ps->main.loop = false;
        ps->main.duration = 1.0f;
        ps->main.startLifetime = 0.5f;
        ps->emission.rateOverTime = 0.0f;
        return ps;
    }
    // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame before the
    // cast cuts the fraction: 0.6 s gives 36 frames even if the product lands just under 36.
    void Seconds(float s) { runtime_.RunFrames(static_cast<int>(s * 60 + 0.5f)); }
    Runtime runtime_;
};

TEST_F(Particles, EmitAddsExactlyThatManyWithoutStartingTheSystem) {
    ParticleSystem* ps = Make();
    runtime_.Step(1.0 / 60);
    ps->Emit(15);
    EXPECT_EQ(ps->particleCount(), 15);
    EXPECT_FALSE(ps->isPlaying());
    Seconds(0.6f);  // they live out their half second all the same
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, EmissionFollowsRateAndBurstsAndStopsAtMaxParticles) {
    struct Case {
        const char* name;
        float rate;
        int burst;
        int maxParticles;
        float seconds;
        int expected;
    };
    for (const Case& c : {Case{"rate of 20 for half a second", 20, 0, 1000, 0.5f, 10},
                          Case{"a burst of 60 at the start", 0, 60, 1000, 0.1f, 60},
                          Case{"a burst larger than the cap", 0, 60, 25, 0.1f, 25}}) {
        SCOPED_TRACE(c.name);
        ParticleSystem* ps = Make();
        // Five seconds outlasts each case, so no particle dies and the count equals the number
        // emitted: 20 a second for 0.5 s is 10.
        ps->main.startLifetime = 5.0f;
        ps->main.maxParticles = c.maxParticles;
        ps->emission.rateOverTime = c.rate;
        // A burst is a time and a count; time 0 fires it as soon as the system plays. With a cap
        // of 25, the rest of the 60 are dropped.
        if (c.burst) ps->emission.bursts = {{0.0f, c.burst}};
        ps->Play();
        Seconds(c.seconds);
        EXPECT_EQ(ps->particleCount(), c.expected);
    }
}

TEST_F(Particles, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem* ps = Make();
    ps->emission.bursts = {{0.0f, 10}};
    ps->main.startLifetime = 1.5f;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    // Emission ends at 1.0 s but the burst lives until 1.5 s. At 1.2 s the system is therefore
    // playing without emitting, and at 1.7 s it has stopped.
    Seconds(1.2f);  // past the duration, particles still alive
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    Seconds(0.5f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
}

TEST_F(Particles, StopEndsEmissionAndLeavesOrClearsTheParticles) {
    ParticleSystem* ps = Make();
    ps->main.loop = true;
    ps->main.startLifetime = 2.0f;
    ps->emission.rateOverTime = 30.0f;
    ps->Play();
    Seconds(0.5f);
    const int alive = ps->particleCount();
    // About 15 are expected from 30 a second over 0.5 s; the loose bound leaves room for how
    // emission falls on frames.
    EXPECT_GT(alive, 10);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Seconds(0.2f);
    // The oldest particle is about 0.7 s into its 2 s life, so an unchanged count means that
    // nothing was born either.
    EXPECT_EQ(ps->particleCount(), alive);  // none new, none dead yet
    EXPECT_TRUE(ps->isAlive());
    ps->Play();
    Seconds(0.1f);
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isAlive());
}

TEST_F(Particles, PlayAndStopReachTheSystemsBelow) {
    ParticleSystem* root = Make();
    GameObject* child = GameObject::Create("sparks");
    child->transform()->SetParent(root->transform());
    ParticleSystem* sparks = child->AddComponent<ParticleSystem>();
    sparks->main.playOnAwake = false;
    root->Play();
    EXPECT_TRUE(sparks->isPlaying());
    root->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    // Passing false keeps Play to the root, so the child stays as the earlier Stop left it.
    root->Play(false);
    EXPECT_FALSE(sparks->isPlaying());
}

TEST_F(Particles, PlayOnAwakeStartsAtTheFirstFrameAndDeactivationClears) {
    ParticleSystem* ps = Make(true);
    ps->main.loop = true;
    ps->emission.rateOverTime = 60.0f;
    // Make sets playOnAwake after AddComponent has returned, so the flag has to be read later than
    // that; the first frame is where it takes effect.
    EXPECT_FALSE(ps->isPlaying());
    Seconds(0.25f);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_GT(ps->particleCount(), 0);
    ps->gameObject()->SetActive(false);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, StartValuesComeFromTheirSettings) {
    ParticleSystem* ps = Make();
    ps->main.startSize = 0.75f;  // ExplodeCircleEffect's constant size
    Gradient theme({{Color::red(), 0}, {Color::blue(), 1}}, {{1, 0}, {1, 1}});
    ps->main.startColor = MinMaxGradient(theme);  // CrashEffect's gradient, taken at the system's time
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 4.5f;  // RingFragmentEffect's widest ring
    ps->main.startSpeed = 0.0f;
    ps->Emit(50);
    for (const auto& p : ps->particles()) {
        EXPECT_FLOAT_EQ(p.size, 0.75f);
        // No frame has run, so the system's time is still 0 and the gradient yields its first key,
        // red.
        EXPECT_EQ(p.color, Color::red());
        EXPECT_LE(p.position.magnitude(), 4.5f + 1e-4f);
    }
    float farthest = 0;
    for (const auto& p : ps->particles()) farthest = std::max(farthest, p.position.magnitude());
    // The upper bound alone would also pass if all the particles sat at the centre; this shows
    // that they spread through the sphere.
    EXPECT_GT(farthest, 2.0f);
}

TEST_F(Particles, SimulationRunsOnGameTime) {
    ParticleSystem* ps = Make();
    ps->main.startLifetime = 0.5f;
    ps->Emit(5);
    runtime_.time().timeScale = 0;
    // Sixty frames run, yet at scale 0 no game time passes and half-second particles do not age.
    Seconds(1.0f);
    EXPECT_EQ(ps->particleCount(), 5);
    runtime_.time().timeScale = 1;
    Seconds(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
}

}  // namespace
