/*
 * Swaps the first two lamp sprites in an endless coroutine and turns the lamps to the camera each
 * frame. Activate restarts the coroutine from all lamps hidden and turns the facing on; Deactivate
 * stops both and hides the lamps. A single lamp stays lit, since swapping needs two.
 */
#include "course/traffic/PatLamp.h"

#include "camera/CameraProvider.h"
#include "course/environment/SpriteMapObject.h"

namespace Orvik {

void PatLamp::Awake() {
    lamps = GetComponentsInChildren<SpriteMapObject>(true);
}

void PatLamp::HideAll() {
    for (SpriteMapObject* lamp : lamps) lamp->Hide();
}

void PatLamp::Activate() {
    HideAll();
    if (cor.IsRunning()) StopCoroutine(cor);
    cor = StartCoroutine(Frash());
    if (!provider) provider = engine::GameObject::FindObjectOfType<CameraProvider>();
    isBillBoard = true;
}

void PatLamp::Deactivate() {
    if (cor.IsRunning()) StopCoroutine(cor);
    isBillBoard = false;
    HideAll();
}

engine::Routine PatLamp::Frash() {
    for (SpriteMapObject* lamp : lamps) lamp->Show();
    while (true) {
        if (lamps.size() >= 2) {
            lamps[0]->Show();
            lamps[1]->Hide();
        }
        // The interval is read again at each wait, so a new value counts from the next swap; 0.25
        // makes a full cycle of half a second.
        co_await engine::Wait(lampInterval);
        if (lamps.size() >= 2) {
            lamps[1]->Show();
            lamps[0]->Hide();
        }
        co_await engine::Wait(lampInterval);
    }
}

void PatLamp::Update() {
    if (!isBillBoard || !provider || !provider->MainCamera()) return;
    const engine::Vector3 cam = provider->MainCamera()->transform()->position();
    for (SpriteMapObject* lamp : lamps) {
        engine::Transform* t = lamp->transform();
        // Aiming at the lamp's own x keeps its facing in the y-z plane, so the lamps stay parallel
        // instead of both turning inwards to the camera.
        t->LookAt(engine::Vector3(t->position().x, cam.y, cam.z));
    }
}

}  // namespace Orvik
