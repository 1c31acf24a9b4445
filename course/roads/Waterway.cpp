/*
 * Runs the sinking once when the car touches the water: the car is told, the water stops
 * colliding, the camera stops following, then splash and sound play. OnActivate restores the
 * water's collision and clears isSubmerged, so a side laid again can be entered again.
 */
#include "course/roads/Waterway.h"

#include "course/environment/MapModel.h"
#include "course/tables/ICourseCamera.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "player/core/PlayerProvider.h"

namespace Orvik {

using engine::Vector3;

Waterway::Waterway(const Waterway& other)
    : BaseSide(other),
      waterModel(other.waterModel),
      splashEffect(other.splashEffect),
      splashSound(other.splashSound) {}

void Waterway::OnCloned(const engine::CloneMap& map) {
    BaseSide::OnCloned(map);
    // Points the references at the clone's own nodes; otherwise it would switch the water and play
    // the splash of its source.
    waterModel = map.Map(waterModel);
    splashEffect = map.Map(splashEffect);
}

void Waterway::Awake() {
    BaseSide::Awake();
    audioSource = GetComponent<engine::AudioSource>();
}

void Waterway::OnActivate() {
    if (MapModel* water = waterModel.get()) water->UpdateCollisionEnable(true);
    isSubmerged = false;
}

void Waterway::OnHittedEnter(engine::Transform* other) {
    if (isSubmerged || !other) return;
    isSubmerged = true;
    engine::Transform* parent = other->parent();
    PlayerProvider* car = parent ? parent->gameObject()->GetComponent<PlayerProvider>() : nullptr;
    // The ancestors are searched only when the direct parent holds no car.
    if (!car) car = other->gameObject()->GetComponentInParent<PlayerProvider>();
    if (!car || car->MyState() == ActorState::State::Ignore) return;
    car->OnSubmerged();
    MapModel* water = waterModel.get();
    if (water) water->UpdateCollisionEnable(false);
    if (auto* camera = engine::GameObject::FindObjectOfType<ICourseCamera>()) camera->UpdateIsTracking(false);
    if (engine::ParticleSystem* splash = splashEffect.get()) {
        const float waterY = water ? water->transform()->position().y : transform()->position().y;
        // With the water at y = -3 the splash plays at y = -0.4, above the point of contact.
        splash->transform()->SetPosition({other->position().x, waterY + 2.5f + 0.1f, other->position().z});
        splash->Play();
    }
    if (audioSource && splashSound) {
        // A blend of zero makes the sound flat, equally loud at any distance.
        audioSource->spatialBlend = 0;
        audioSource->PlayOneShot(splashSound.get(), 0.8f);
    }
}

}  // namespace Orvik
