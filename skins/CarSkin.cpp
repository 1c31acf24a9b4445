/*
 * Runs a car model's idling bounce as a coroutine between activation and deactivation, and turns a
 * model into a shadowless garage preview. Stopping goes through OnDeactivate, which derived skins
 * extend.
 */
#include "skins/CarSkin.h"

#include "engine/core/LayerMask.h"
#include "engine/render/MeshRenderer.h"

namespace Orvik {

engine::Color CarSkin::ThemaBaseColor() const {
    const auto& keys = themaColor.colorKeys();
    // front() on an empty list is undefined, hence the white fallback.
    return keys.empty() ? engine::Color::white() : keys.front().color;
}

void CarSkin::OnActivate() {
    // Stops an earlier bounce first, so that activating twice does not leave two loops scaling the
    // body.
    if (idlingCor.IsRunning()) StopCoroutine(idlingCor);
    idlingCor = StartCoroutine(Idling());
}

void CarSkin::Deactivate() {
    // The call is virtual, so a derived skin's own shutdown runs as well.
    OnDeactivate();
}

void CarSkin::OnDeactivate() {
    if (idlingCor.IsRunning()) StopCoroutine(idlingCor);
}

engine::Routine CarSkin::Idling() {
    const Vector3 base(1, 1, 1);
    // Never ends by itself; OnDeactivate has to stop it.
    while (true) {
        // Each bounce cuts the one before short: a quick up-and-down shiver of the body.
        ChangeScale(base, Vector3(1, 1.04f, 1), 0.3f);
        co_await engine::Wait(0.25f);
    }
}

// Appends without clearing, and descends through children that have no renderer themselves.
void CarSkin::GetChildren(engine::GameObject* obj, std::vector<engine::MeshRenderer*>& allChildren) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::GameObject* child = t->GetChild(i)->gameObject();
        if (auto* r = child->GetComponent<engine::MeshRenderer>()) allChildren.push_back(r);
        GetChildren(child, allChildren);
    }
}

void CarSkin::BecomeReplica() {
    // Emptied first, or a second call would list the renderers twice.
    rendererTransList.clear();
    GetChildren(gameObject(), rendererTransList);
    const int layer = engine::LayerMask::NameToLayer(PreviewLayer);
    for (engine::MeshRenderer* r : rendererTransList) {
        // A negative layer is not applied; the shadows are still switched off.
        if (layer >= 0) r->gameObject()->SetLayer(layer);
        r->shadowCastingMode = engine::ShadowCastingMode::Off;
    }
}

}  // namespace Orvik
