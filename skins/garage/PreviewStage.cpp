/*
 * Builds a holder and a camera under one object and draws the camera's view into a square texture,
 * wrapped as a sprite. Create stores the caller's size, offsets and field of view while the object
 * is inactive, so that Awake builds from them. After that, enabling or disabling the stage just
 * switches its camera.
 */
#include "skins/garage/PreviewStage.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "skins/CarSkin.h"

namespace Orvik {

PreviewStage* PreviewStage::Create(const char* name, engine::Vector3 worldPos, int size,
                                   engine::Vector3 offset, engine::Vector3 look, float fov) {
    engine::GameObject* go = engine::GameObject::Create(name);
    // On an active object, AddComponent could run Awake at once and build from the default fields.
    go->SetActive(false);
    go->transform()->SetPosition(worldPos);
    auto* stage = go->AddComponent<PreviewStage>();
    stage->textureSize = size;
    stage->viewOffset = offset;
    stage->lookOffset = look;
    stage->fieldOfView = fov;
    go->SetActive(true);
    return stage;
}

void PreviewStage::Awake() {
    engine::GameObject* holderObject = engine::GameObject::Create("Holder");
    holderObject->transform()->SetParent(transform(), false);
    holder = holderObject->transform();

    engine::GameObject* eye = engine::GameObject::Create("PreviewCamera");
    eye->transform()->SetParent(transform(), false);
    eye->transform()->SetLocalPosition(viewOffset);
    // LookAt takes a world point, so the look offset is added to the stage's position, while the
    // view offset above is local.
    eye->transform()->LookAt(transform()->position() + lookOffset, engine::Vector3::up());
    auto* cam = eye->AddComponent<engine::Camera>();
    cam->fieldOfView = fieldOfView;
    cam->nearClipPlane = 0.1f;
    cam->farClipPlane = 30.0f;
    cam->clearColor = true;
    cam->backgroundColor = engine::Color(0, 0, 0, 0);
    const int layer = engine::LayerMask::NameToLayer(CarSkin::PreviewLayer);
    // A negative layer index gives an empty mask instead of a negative shift; index 8 would give
    // 256.
    cam->cullingMask = layer >= 0 ? (1u << layer) : 0u;
    camera = cam;
    texture = std::make_shared<engine::RenderTexture>(textureSize, textureSize);
    texture->AssignTo(*cam);
    sprite = engine::Sprite::Create(texture, 100.0f);
}

void PreviewStage::OnEnable() {
    if (engine::Camera* cam = camera.get()) cam->SetEnabled(true);
}

void PreviewStage::OnDisable() {
    if (engine::Camera* cam = camera.get()) cam->SetEnabled(false);
}

void PreviewStage::OnDestroy() {
    // Unhooks the camera before the stage drops its own share of the texture.
    if (engine::Camera* cam = camera.get()) engine::RenderTexture::AssignTo(*cam, nullptr);
}

engine::Transform* PreviewStage::Holder() const {
    return holder.get();
}

}  // namespace Orvik
