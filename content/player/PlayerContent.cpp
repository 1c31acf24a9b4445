/*
 * Puts the player's car into the scene as a live object, while its visible body is registered
 * apart as a template that PlayerModel knows by path. AddToScene creates the car inactive, adds
 * its components, and then fills in the references between them and the child objects: lamps, tyre
 * ribbons, smoke, effects and headlight. Each Add helper builds one such child under the car and
 * returns the component for AddToScene to store. Activating the car is the last step. The effect
 * templates have to be registered beforehand, or their references stay null.
 */
#include "content/player/PlayerContent.h"

#include <memory>

#include "camera/effects/BaseEffect.h"
#include "content/audio/GameSounds.h"
#include "content/camera/EffectTemplates.h"
#include "content/course/CourseLayers.h"
#include "content/course/LowPolyMesh.h"
#include "content/course/TemplateParts.h"
#include "course/traffic/TailLight.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "player/core/NearMissArea.h"
#include "player/core/PlayerCollider.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "player/core/PlayerState.h"
#include "player/core/PlayerTail.h"
#include "player/core/PlayerTrace.h"
#include "player/core/TireTrace.h"
#include "player/effects/PlayerAxcelSoundController.h"
#include "player/effects/PlayerEffect.h"
#include "player/input/PlayerOperationObserver.h"
#include "player/movement/PlayerMover.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// A name without a layer gives a negative number; the object then keeps the layer it has. Children
// are not touched.
void OnLayer(GameObject* go, const char* layer) {
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

// A chunky toy car about 1 wide and 1.8 long, nose along +z: body, cabin, glass, lamps and four wheels.
GameObject* BuildPlayerModel() {
    GameObject* root = GameObject::CreateTemplate("PlayerModelTemplate");
    const Color body = Color::Hex(0xF2542D), cabin = Color::Hex(0xF7F3E8), glass = Color::Hex(0x7CC6F2),
                tyre = Color::Hex(0x2B2B30), lamp = Color::Hex(0xFFF3B0), tail = Color::Hex(0xC81D25);
    LowPolyMesh m;
    // The body spans heights 0.15 to 0.49 and the cabin 0.47 to 0.77; the overlap of 0.02 leaves
    // no gap between them.
    m.AddBox({0, 0.32f, 0}, {0.96f, 0.34f, 1.8f}, body);
    m.AddBox({0, 0.62f, -0.12f}, {0.8f, 0.3f, 0.95f}, cabin);
    // Panes and lamps stand slightly proud of the box behind them: this pane reaches z = 0.39
    // where the cabin ends at 0.355. Flush faces would flicker against each other.
    m.AddBox({0, 0.63f, 0.37f}, {0.72f, 0.22f, 0.04f}, glass);
    m.AddBox({0, 0.63f, -0.6f}, {0.72f, 0.2f, 0.04f}, glass);
    m.AddBox({0.41f, 0.63f, -0.12f}, {0.02f, 0.2f, 0.75f}, glass);
    m.AddBox({-0.41f, 0.63f, -0.12f}, {0.02f, 0.2f, 0.75f}, glass);
    m.AddBox({0.3f, 0.36f, 0.91f}, {0.2f, 0.1f, 0.03f}, lamp);
    m.AddBox({-0.3f, 0.36f, 0.91f}, {0.2f, 0.1f, 0.03f}, lamp);
    m.AddBox({0.32f, 0.38f, -0.91f}, {0.18f, 0.08f, 0.03f}, tail);
    m.AddBox({-0.32f, 0.38f, -0.91f}, {0.18f, 0.08f, 0.03f}, tail);
    // The wheels span heights 0 to 0.34, so the model's origin is at road level. They reach x =
    // 0.53, just outside the body's 0.48.
    for (float x : {-0.46f, 0.46f})
        for (float z : {-0.55f, 0.55f}) m.AddBox({x, 0.17f, z}, {0.14f, 0.34f, 0.34f}, tyre);
    auto* filter = root->AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(m.Build("PlayerCar", &filter->subMeshes));
    auto* r = root->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Lit, Color::white(), "PlayerCar"));
    r->blobShadow = true;
    return root;
}

// The brake lamps: two red glows just behind the car's tail, lit while it brakes.
Orvik::TailLight* AddTailLight(GameObject* car) {
    GameObject* lamp = GameObject::Create("TailLight");
    lamp->transform()->SetParent(car->transform(), false);
    // This height and the x of 0.32 below repeat the red lamp boxes in BuildPlayerModel; if those
    // move, these have to follow.
    lamp->transform()->SetLocalPosition({0, 0.38f, -0.92f});
    for (float x : {-0.32f, 0.32f}) {
        GameObject* light = GameObject::Create(x < 0 ? "LampLeft" : "LampRight");
        light->transform()->SetParent(lamp->transform(), false);
        light->transform()->SetLocalPosition({x, 0, 0});
        auto* sr = light->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(RoundGlow("TailLampGlow", 80.0f, 1.8f));
        sr->color = Color::Hex(0xFF2A2A, 0.95f);
        sr->billboard = true;
        // Starts dark, so the lamps do not glow before the car first brakes.
        sr->SetEnabled(false);
    }
    return lamp->AddComponent<Orvik::TailLight>();
}

// A pair of tyre ribbons lying flat on the road behind the rear wheels.
Orvik::PlayerTrace* AddTrace(GameObject* car, const char* name, Color color, float lifetime) {
    GameObject* pair = GameObject::Create(name);
    pair->transform()->SetParent(car->transform(), false);
    // z = -0.55 is where BuildPlayerModel puts the rear wheels, and 0.02 lifts the ribbons just
    // clear of the road so they do not flicker in it.
    pair->transform()->SetLocalPosition({0, 0.02f, -0.55f});
    auto* trace = pair->AddComponent<Orvik::PlayerTrace>();
    for (int side = 0; side < 2; ++side) {
        GameObject* tyre = GameObject::Create(side == 0 ? "RightTrace" : "LeftTrace");
        tyre->transform()->SetParent(pair->transform(), false);
        // The ribbon lies across its z axis: z up makes it lie on the road.
        tyre->transform()->SetLocalRotation(engine::Quaternion::Euler(90, 0, 0));
        auto* trail = tyre->AddComponent<engine::TrailRenderer>();
        trail->time = lifetime;
        trail->alignment = engine::LineAlignment::TransformZ;
        trail->startColor = color;
        // The tail end keeps the colour and loses just its alpha, so the ribbon fades out without
        // shifting towards another colour.
        trail->endColor = Color(color.r, color.g, color.b, 0);
        trail->minVertexDistance = 0.15f;
        trail->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Sprite, Color::white(), name));
        // Starts disabled, so no mark is drawn until the trail is switched on.
        trail->SetEnabled(false);
        // The conditional below picks which member is assigned to: side 0 is the right trace, side
        // 1 the left, matching the names given above.
        auto* tire = tyre->AddComponent<Orvik::TireTrace>();
        (side == 0 ? trace->rightTrace : trace->leftTrace) = tire;
    }
    trace->UpdateDistance(0.4f);
    trace->UpdateLineWidth(0.1f);
    return trace;
}

// Exhaust puffs from the tail: grey while driving, hot orange and thicker while powered up.
Orvik::BaseEffect* AddSmoke(GameObject* car, const char* name, Color color, float rate, float size) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(car->transform(), false);
    go->transform()->SetLocalPosition({0.25f, 0.2f, -0.95f});
    // The half turn points the cone, which emits along its own +z, out behind the car.
    go->transform()->SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    ps->main.duration = 1.0f;
    ps->main.loop = true;
    // Activating the car at the end of AddToScene must not start both smokes at once, so each
    // waits to be played.
    ps->main.playOnAwake = false;
    ps->main.startLifetime = engine::MinMaxCurve(0.35f, 0.6f);
    ps->main.startSpeed = engine::MinMaxCurve(0.5f, 1.2f);
    // A puff starts at 60 to 100 percent of size and is scaled over its life from 0.5 to 1.6. With
    // size 0.4 the largest puff grows from 0.2 to 0.64.
    ps->main.startSize = engine::MinMaxCurve(size * 0.6f, size);
    ps->main.startColor = engine::MinMaxGradient(color);
    // Negative gravity makes the puffs drift upwards.
    ps->main.gravityModifier = -0.05f;
    // In world space a puff stays where it was let out; in local space the smoke would ride along
    // with the car.
    ps->main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
    // Room to spare: the thicker smoke emits 36 a second for at most 0.6 seconds, about 22 alive
    // at once.
    ps->main.maxParticles = 64;
    ps->emission.rateOverTime = engine::MinMaxCurve(rate);
    ps->shape.shapeType = engine::ParticleSystemShapeType::Cone;
    ps->shape.angle = 15.0f;
    ps->shape.radius = 0.05f;
    ps->colorOverLifetime.enabled = true;
    engine::Gradient fade;
    fade.SetKeys({{Color::white(), 0}, {Color::white(), 1}}, {{0.8f, 0}, {0, 1}});
    ps->colorOverLifetime.color = engine::MinMaxGradient(fade);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.size = engine::MinMaxCurve(1.0f, engine::AnimationCurve::Linear(0, 0.5f, 1, 1.6f));
    ps->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Sprite, Color::white(), name));
    return go->AddComponent<Orvik::BaseEffect>();
}

// One of the effect templates, riding along under the car.
template <class T>
T* AddEffect(GameObject* car, const char* path) {
    // Null comes back both when the template is not registered and when its root lacks a T. In the
    // second case the instance still stays under the car.
    const GameObject* templ = engine::Resources::Load(path);
    if (!templ) return nullptr;
    GameObject* go = engine::Instantiate(templ, car->transform());
    go->transform()->SetLocalPosition({0, 0.4f, 0});
    return go->GetComponent<T>();
}

}  // namespace

// AddToScene calls this itself, so the scene does not depend on an earlier registration of the
// model.
void PlayerContent::Register() {
    engine::Resources::RegisterTemplate(PlayerModelPath, BuildPlayerModel);
}

Orvik::PlayerProvider* PlayerContent::AddToScene(const Vector3& position) {
    // Has to come before OnLayer, which looks the layer up by name and leaves the car's layer as
    // it is when the name is unknown.
    CourseLayers::Ensure();
    Register();
    GameObject* car = GameObject::Create("Player");
    // Everything attached before anything wakes, so each part finds its siblings.
    car->SetActive(false);
    car->SetTag("Player");
    OnLayer(car, "Player");
    car->transform()->SetPosition(position);
    auto* rb = car->AddComponent<engine::Rigidbody>();
    rb->SetMass(1.0f);
    rb->SetConstraints(Orvik::PlayerMover::kDrivingConstraints);
    car->AddComponent<Orvik::PlayerState>();
    // The path is set while the car is still inactive, so it is in place when PlayerModel wakes.
    car->AddComponent<Orvik::PlayerModel>()->modelPath = PlayerModelPath;
    car->AddComponent<Orvik::PlayerMover>();
    auto* effect = car->AddComponent<Orvik::PlayerEffect>();
    auto clip = [](GameSound sound) {
        return engine::Resources::Load<engine::AudioClip>(SoundResourcePath(sound));
    };
    effect->impactSound = clip(GameSound::Crash);
    effect->brakeSound = clip(GameSound::BrakeSqueal);
    effect->crashSound = clip(GameSound::Crash);
    effect->goalSound = clip(GameSound::GoalFanfare);
    car->AddComponent<Orvik::PlayerOperationObserver>();
    auto* tail = car->AddComponent<Orvik::PlayerTail>();
    auto* axcel = car->AddComponent<Orvik::PlayerAxcelSoundController>();
    axcel->engineClip = clip(GameSound::EngineCar);
    // Kept in a variable because the near-miss area needs it below and the caller gets it back.
    auto* provider = car->AddComponent<Orvik::PlayerProvider>();
    car->AddComponent<Orvik::PlayerCollider>();

    // Wide enough to catch traffic passing in the next lane, not the one after.
    GameObject* nearMiss = GameObject::Create("NearMissArea");
    nearMiss->SetTag("NearMissArea");
    nearMiss->transform()->SetParent(car->transform(), false);
    auto* trigger = nearMiss->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Reaches 1.6 to each side of the centre, about 1.1 beyond the body, and 1.3 ahead and behind,
    // where the body ends at 0.9. The centre at 0.5 makes it stand on the road, from height 0 to
    // 1.
    trigger->SetSize({3.2f, 1.0f, 2.6f});
    trigger->SetCenter({0, 0.5f, 0});
    nearMiss->AddComponent<Orvik::NearMissArea>()->playerProvider = provider;

    auto* model = car->GetComponent<Orvik::PlayerModel>();
    model->tailLight = AddTailLight(car);
    // Brake marks are dark and last 1.6 seconds; the power ribbons are bright and gone after 0.5.
    tail->brakeTrace = AddTrace(car, "BrakeTrace", Color(0.1f, 0.1f, 0.12f, 0.55f), 1.6f);
    tail->powerTrace = AddTrace(car, "PowerTrace", Color::Hex(0xFFB300, 0.8f), 0.5f);
    // The model lists the same two trace objects as the tail, so this has to follow both
    // assignments.
    model->traceList = {tail->brakeTrace, tail->powerTrace};
    tail->normalSmoke = AddSmoke(car, "NormalSmoke", Color(0.85f, 0.87f, 0.9f, 0.7f), 10.0f, 0.25f);
    tail->powerUpSmoke = AddSmoke(car, "PowerUpSmoke", Color::Hex(0xFF8A3D, 0.85f), 36.0f, 0.4f);
    // These three may be stored as null when a template is not registered; the speed effect below
    // is used here at once and is therefore tested first.
    effect->crashEffect = AddEffect<Orvik::BaseEffect>(car, EffectTemplates::CrashEffectPath);
    effect->explodeEffect = AddEffect<Orvik::BaseEffect>(car, EffectTemplates::ExplodeCirclePath);
    effect->barrierEffect = AddEffect<Orvik::BaseEffect>(car, EffectTemplates::BarrierPath);
    if (Orvik::BaseEffect* speedy = AddEffect<Orvik::BaseEffect>(car, EffectTemplates::RingFragmentPath)) {
        // Gold sparks streaming behind the car while it is powered up.
        if (engine::ParticleSystem* ps = speedy->MyEffect()) {
            // Changes the car's own instance, so other users of the same effect template keep its
            // settings.
            ps->main.loop = true;
            ps->emission.rateOverTime = engine::MinMaxCurve(40.0f);
            ps->main.gravityModifier = 0.0f;
        }
        // Replaces the place AddEffect chose, the middle of the car, with the tail end of the
        // body.
        speedy->transform()->SetLocalPosition({0, 0.3f, -0.9f});
        effect->speedyEffect = speedy;
    }
    GameObject* headlight = GameObject::Create("Frontlight");
    headlight->transform()->SetParent(car->transform(), false);
    headlight->transform()->SetLocalPosition({0, 0.5f, 0.9f});
    auto* light = headlight->AddComponent<engine::Light>();
    light->type = engine::LightType::Spot;
    light->spotAngle = 40;
    light->range = 12;
    effect->frontlight = light;
    // A soft pool of light ahead in daylight; twice as bright when powered up.
    effect->frontlightIntensityScale = 0.06f;
    // The scale has to be set before this line reads it: 10 * 0.06 gives a starting intensity of
    // 0.6.
    light->intensity = 10 * effect->frontlightIntensityScale;

    // Must stay after the assignments above. Woken earlier, the parts would find the tail light,
    // traces, smokes, effects and headlight still unset.
    car->SetActive(true);
    return provider;
}

}  // namespace content
