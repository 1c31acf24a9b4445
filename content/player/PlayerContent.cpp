/*
 * Builds the player's car in code, both as a model template under a resource path and as a live
 * scene object. AddToScene registers the template, creates the car inactive, hangs its driving,
 * effect and input components on it, and gives PlayerModel the same path the template is
 * registered under. A child trigger box receives the provider pointer, which ties near misses to
 * this car. Activation comes last, once these references are set, and the provider is returned for
 * the rest of the scene to use.
 */
#include "content/player/PlayerContent.h"

#include <memory>

#include "content/audio/GameSounds.h"
#include "content/course/CourseLayers.h"
#include "content/course/LowPolyMesh.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "player/core/NearMissArea.h"
#include "player/core/PlayerCollider.h"
#include "player/core/PlayerModel.h"
#include "player/core/PlayerProvider.h"
#include "player/core/PlayerState.h"
#include "player/effects/PlayerEffect.h"
#include "player/input/PlayerOperationObserver.h"
#include "player/movement/PlayerMover.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

void OnLayer(GameObject* go, const char* layer) {
    // A negative index leaves the object on the layer it already has, without an error.
    if (const int l = engine::LayerMask::NameToLayer(layer); l >= 0) go->SetLayer(l);
}

// A chunky toy car about 1 wide and 1.8 long, nose along +z: body, cabin, glass, lamps and four wheels.
GameObject* BuildPlayerModel() {
    GameObject* root = GameObject::CreateTemplate("PlayerModelTemplate");
    const Color body = Color::Hex(0xF2542D), cabin = Color::Hex(0xF7F3E8), glass = Color::Hex(0x7CC6F2),
                tyre = Color::Hex(0x2B2B30), lamp = Color::Hex(0xFFF3B0), tail = Color::Hex(0xC81D25);
    LowPolyMesh m;
    m.AddBox({0, 0.32f, 0}, {0.96f, 0.34f, 1.8f}, body);
    // The cabin spans y 0.47 to 0.77 and sinks 0.02 into the body, whose top is at 0.49, so no gap
    // shows between them.
    m.AddBox({0, 0.62f, -0.12f}, {0.8f, 0.3f, 0.95f}, cabin);
    m.AddBox({0, 0.63f, 0.37f}, {0.72f, 0.22f, 0.04f}, glass);
    m.AddBox({0, 0.63f, -0.6f}, {0.72f, 0.2f, 0.04f}, glass);
    m.AddBox({0.41f, 0.63f, -0.12f}, {0.02f, 0.2f, 0.75f}, glass);
    m.AddBox({-0.41f, 0.63f, -0.12f}, {0.02f, 0.2f, 0.75f}, glass);
    m.AddBox({0.3f, 0.36f, 0.91f}, {0.2f, 0.1f, 0.03f}, lamp);
    m.AddBox({-0.3f, 0.36f, 0.91f}, {0.2f, 0.1f, 0.03f}, lamp);
    m.AddBox({0.32f, 0.38f, -0.91f}, {0.18f, 0.08f, 0.03f}, tail);
    m.AddBox({-0.32f, 0.38f, -0.91f}, {0.18f, 0.08f, 0.03f}, tail);
    // Centre height and half height are both 0.17, so the tyres rest exactly on y = 0. Their outer
    // faces at x = 0.53 stand out past the body's 0.48.
    for (float x : {-0.46f, 0.46f})
        for (float z : {-0.55f, 0.55f}) m.AddBox({x, 0.17f, z}, {0.14f, 0.34f, 0.34f}, tyre);
    auto* filter = root->AddComponent<engine::MeshFilter>();
    // Build is also given the filter's subMeshes to fill, so the filter has to exist before the
    // mesh.
    filter->SetSharedMesh(m.Build("PlayerCar", &filter->subMeshes));
    auto* r = root->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterial(engine::Material::Create(engine::ShaderKind::Lit, Color::white(), "PlayerCar"));
    r->blobShadow = true;
    return root;
}

}  // namespace

void PlayerContent::Register() {
    engine::Resources::RegisterTemplate(PlayerModelPath, BuildPlayerModel);
}

Orvik::PlayerProvider* PlayerContent::AddToScene(const Vector3& position) {
    // Comes before OnLayer, which silently skips a layer name it cannot resolve.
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
    auto* provider = car->AddComponent<Orvik::PlayerProvider>();
    car->AddComponent<Orvik::PlayerCollider>();

    // Wide enough to catch traffic passing in the next lane, not the one after.
    GameObject* nearMiss = GameObject::Create("NearMissArea");
    nearMiss->SetTag("NearMissArea");
    nearMiss->transform()->SetParent(car->transform(), false);
    auto* trigger = nearMiss->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    // Reaches 1.6 to each side and 1.3 fore and aft, against 0.48 and 0.9 for the body, so 1.12 of
    // the width on each side lies beyond the paintwork. With the centre at 0.5 the box stands on
    // the road.
    trigger->SetSize({3.2f, 1.0f, 2.6f});
    trigger->SetCenter({0, 0.5f, 0});
    nearMiss->AddComponent<Orvik::NearMissArea>()->playerProvider = provider;

    car->SetActive(true);
    return provider;
}

}  // namespace content
