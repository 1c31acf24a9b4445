/*
 * Builds each particle effect in code and registers its builder under a resource path. AddBurst
 * gives a particle system the common one-shot settings, and the builder that called it then
 * overwrites whatever differs, so an override only holds if it comes after that call. Most
 * builders finish by adding the effect component that goes with the object. EnsureRegistered takes
 * the crash effect's path as the sign that the whole set is present.
 */
#include "content/camera/EffectTemplates.h"

#include <memory>

#include "camera/TargetTracker.h"
#include "camera/effects/BarrierEffect.h"
#include "camera/effects/BaseEffect.h"
#include "camera/effects/CoinEffect.h"
#include "camera/effects/CrashEffect.h"
#include "camera/effects/ExplodeCircleEffect.h"
#include "camera/effects/PraiseEffect.h"
#include "camera/effects/RingFragmentEffect.h"
#include "course/traffic/Billboard.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "ui/parts/WorldText.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::MinMaxCurve;
using engine::MinMaxGradient;
using engine::ParticleSystem;
using engine::ParticleSystemShapeType;

namespace {

// Soft sprites that fade and shrink over their life: every effect here is a short one-shot burst.
ParticleSystem* AddBurst(GameObject* go, Color color, int count, float lifetime, float speed, float size) {
    // Nothing plays by itself here: with playOnAwake off, an instance stays empty until its
    // particle system is started.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = lifetime;
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    // Lifetimes spread from 60% up to the full value so the sprites don't all vanish in one frame:
    // 1.2 gives 0.72 to 1.2 seconds. None outlives the duration set above. Speed and size are
    // spread the same way.
    ps->main.startLifetime = MinMaxCurve(lifetime * 0.6f, lifetime);
    ps->main.startSpeed = MinMaxCurve(speed * 0.5f, speed);
    ps->main.startSize = MinMaxCurve(size * 0.6f, size);
    ps->main.startColor = MinMaxGradient(color);
    // World space leaves emitted particles where they are when the object moves on. Effects that
    // must travel with the car switch this to Local after the call.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // The cap follows the count, so a burst of 24 may hold 48 particles. A count of 0 gives a cap
    // of 0, and such a caller has to set its own.
    ps->main.maxParticles = count * 2;
    // With no continuous rate, the single burst at time 0 is the only source of particles.
    ps->emission.rateOverTime = MinMaxCurve(0.0f);
    ps->emission.bursts = {{0.0f, count}};
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    // The colour keys stay white so the start colour passes through unchanged. The alpha keys are
    // value then time: opaque until 60% of a particle's life, then down to nothing, so one living
    // 1 second starts to fade at 0.6.
    fade.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 0.6f}, {0, 1}});
    ps->colorOverLifetime.color = MinMaxGradient(fade);
    ps->sizeOverLifetime.enabled = true;
    // The curve multiplies the start size and ends at 0.3, so a puff that begins at 1.1 ends at
    // 0.33.
    ps->sizeOverLifetime.size = MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 1, 1, 0.3f));
    ps->SetSharedMaterial(
        engine::Material::Create(engine::ShaderKind::Sprite, Color::white(), "EffectParticle"));
    return ps;
}

GameObject* Crash() {
    GameObject* go = GameObject::CreateTemplate("CrashEffect");
    ParticleSystem* ps = AddBurst(go, Color::Hex(0x8A8A8A), 24, 1.2f, 3.5f, 1.1f);
    ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    ps->shape.radius = 0.6f;
    ps->main.gravityModifier = -0.15f;  // smoke rises
    go->AddComponent<Orvik::CrashEffect>();
    return go;
}

GameObject* ExplodeCircle() {
    GameObject* go = GameObject::CreateTemplate("ExplodeCircleEffect");
    // One motionless sprite forms the whole flash, so the three settings below undo the random
    // size, the spawn shape and the shrinking that suit a cloud.
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xFFF2B0), 1, 0.4f, 0.0f, 4.0f);
    // A single value replaces the random 2.4 to 4.0, so the flash is equally large each time.
    ps->main.startSize = MinMaxCurve(4.0f);
    // Without a shape the sprite appears exactly at the object's position instead of somewhere on
    // a surface.
    ps->shape.enabled = false;
    // This reverses the usual curve: the circle grows from 0.2 × 4 = 0.8 to its full 4 while the
    // fade set by AddBurst still runs.
    ps->sizeOverLifetime.size = MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 0.2f, 1, 1));
    go->AddComponent<Orvik::ExplodeCircleEffect>();
    return go;
}

GameObject* RingFragment() {
    GameObject* go = GameObject::CreateTemplate("RingFragmentEffect");
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xFFD24A), 30, 0.7f, 6.0f, 0.35f);
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->shape.radius = 1.0f;
    ps->main.gravityModifier = 0.6f;
    go->AddComponent<Orvik::RingFragmentEffect>();
    return go;
}

// A twinkle where the coin was, and a child that rides along with the car as it drives on.
GameObject* CoinSparkle(const char* name, int count, float size) {
    GameObject* go = GameObject::CreateTemplate(name);
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xFFE066), count, 0.5f, 2.5f, size);
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.3f;
    GameObject* rider = GameObject::CreateTemplate("Tracker");
    rider->transform()->SetParent(go->transform(), false);
    // The rider gets half the sparkles at 70% of the size: 12 at 0.35 becomes 6 at 0.245. The
    // division is on integers, so an odd count rounds down.
    ParticleSystem* trail = AddBurst(rider, Color::Hex(0xFFF6C0), count / 2, 0.6f, 1.0f, size * 0.7f);
    // Local space makes these sparkles move with the rider; in world space they would be left
    // behind as it follows the car.
    trail->main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    trail->shape.radius = 0.4f;
    auto* tracker = rider->AddComponent<Orvik::TargetTracker>();
    tracker->isSyncDirection = false;
    tracker->speed = 20;
    go->AddComponent<Orvik::CoinEffect>();
    return go;
}

// A burst of stars with the praise word over it; the word rides with the car and faces the camera.
GameObject* Praise() {
    GameObject* go = GameObject::CreateTemplate("PraiseEffect");
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xFFE45C), 30, 1.2f, 3.0f, 0.35f);
    ps->shape.shapeType = ParticleSystemShapeType::Sphere;
    ps->shape.radius = 0.6f;
    // Following, turning and text sit on three nested objects, Follow, Billboard and Phrase, so
    // the tracker and the billboard each have a transform of their own. The star burst stays on
    // the root, outside that chain.
    GameObject* follow = GameObject::CreateTemplate("Follow");
    follow->transform()->SetParent(go->transform(), false);
    auto* tracker = follow->AddComponent<Orvik::TargetTracker>();
    tracker->isSyncDirection = false;
    tracker->speed = 20;
    GameObject* turn = GameObject::CreateTemplate("Billboard");
    turn->transform()->SetParent(follow->transform(), false);
    turn->AddComponent<Orvik::Billboard>();
    GameObject* phrase = GameObject::CreateTemplate("Phrase");
    phrase->transform()->SetParent(turn->transform(), false);
    auto* text = phrase->AddComponent<engine::TextMesh>();
    text->SetText("Great!");
    text->fontSize = 64;
    text->characterSize = 0.18f;
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextAlignment::Center;
    text->color = Color::white();
    phrase->AddComponent<Orvik::WorldText>();
    // The word is saved switched off, so a new instance shows only stars until the phrase object
    // is activated.
    phrase->SetActive(false);
    auto* praise = go->AddComponent<Orvik::PraiseEffect>();
    // The clip is looked up while the template is built, so its resource must be registered by
    // then.
    praise->praiseSE = engine::Resources::Load<engine::AudioClip>("Sounds/Praise");
    return go;
}

GameObject* Splash() {
    GameObject* go = GameObject::CreateTemplate("Splash");
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xD8F1FF), 40, 0.9f, 7.0f, 0.45f);
    ps->shape.shapeType = ParticleSystemShapeType::Cone;
    ps->shape.angle = 30.0f;
    ps->main.gravityModifier = 1.5f;
    // The direction lives in the template's own rotation. Code that places an instance with a
    // different rotation also turns the spray.
    go->transform()->SetRotation(engine::Quaternion::Euler(-90, 0, 0));  // the cone points up
    go->AddComponent<Orvik::BaseEffect>();
    return go;
}

GameObject* LandingDust() {
    GameObject* go = GameObject::CreateTemplate("LandingDust");
    ParticleSystem* ps = AddBurst(go, Color::Hex(0xC9B79C), 16, 0.6f, 2.0f, 0.6f);
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.5f;
    go->AddComponent<Orvik::BaseEffect>();
    return go;
}

// A soft glowing dome around the car with a trigger of the same size that pushes traffic away.
GameObject* Barrier() {
    GameObject* go = GameObject::CreateTemplate("BarrierEffect");
    // The count of 0 leaves a particle cap of 0 and an empty burst, so the loop, cap, rate and
    // burst list below are all needed to turn this one-shot into a steady glow.
    ParticleSystem* ps = AddBurst(go, Color::Hex(0x7FD8FF, 0.8f), 0, 0.8f, 0.3f, 0.6f);
    ps->main.loop = true;
    ps->main.duration = 1.0f;
    ps->main.maxParticles = 120;
    // At 60 a second and lives of 0.48 to 0.8 seconds, at most about 48 particles exist at once,
    // well below the cap of 120.
    ps->emission.rateOverTime = MinMaxCurve(60.0f);
    ps->emission.bursts.clear();
    ps->shape.shapeType = ParticleSystemShapeType::Hemisphere;
    // The dome and the trigger read the same constant, so what the player sees and what pushes
    // traffic stay the same size when it changes.
    ps->shape.radius = EffectTemplates::kBarrierRadius;
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::Local;
    auto* trigger = go->AddComponent<engine::SphereCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetRadius(EffectTemplates::kBarrierRadius);
    go->AddComponent<Orvik::BarrierEffect>();
    return go;
}

}  // namespace

// Builders are passed as functions without arguments. The two coin sparkles share one builder, so
// small lambdas fix its name, count and size.
void EffectTemplates::Register() {
    engine::Resources::RegisterTemplate(BarrierPath, Barrier);
    engine::Resources::RegisterTemplate(CrashEffectPath, Crash);
    engine::Resources::RegisterTemplate(ExplodeCirclePath, ExplodeCircle);
    engine::Resources::RegisterTemplate(RingFragmentPath, RingFragment);
    engine::Resources::RegisterTemplate(CoinEffectPath, [] { return CoinSparkle("CoinEffect", 12, 0.35f); });
    engine::Resources::RegisterTemplate(BigCoinEffectPath,
                                        [] { return CoinSparkle("BigCoinEffect", 24, 0.55f); });
    engine::Resources::RegisterTemplate(SplashPath, Splash);
    engine::Resources::RegisterTemplate(PraiseEffectPath, Praise);
    engine::Resources::RegisterTemplate(LandingDustPath, LandingDust);
}

// Only the crash path is tested. When it exists nothing else is added, so each effect has to be
// registered in Register along with it, not on its own.
void EffectTemplates::EnsureRegistered() {
    if (!engine::Resources::Exists(CrashEffectPath)) Register();
}

}  // namespace content
