/*
 * Finds a widget's centre on screen and queues pointer events there. Presses, moves and releases
 * only enter the event queue, whereas HitAt and IsTouchable ask UiSystem::Raycast and answer at
 * once.
 */
#include "engine/ui/UiTouch.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::UiTouch {

namespace {
void Queue(Vector2 p, PointerPhase phase, int id) {
    // Get adds the interface system if the runtime lacks one; without a runtime the touch is
    // dropped.
    if (UiSystem* ui = UiSystem::Get()) ui->events().Queue({id, p, phase});
}
}  // namespace

bool CenterOf(const GameObject* go, Vector2& out) {
    if (!go || !go->activeInHierarchy()) return false;
    const RectTransform* r = go->GetComponent<RectTransform>();
    if (!r) return false;
    // Fits first, so the centre matches the present screen size. On failure out is left untouched.
    if (UiSystem* ui = UiSystem::Current()) ui->FitCanvases();
    out = r->WorldCenter();
    return true;
}

bool CenterOf(const std::string& name, Vector2& out) {
    return CenterOf(GameObject::Find(name), out);
}

void PressAt(Vector2 p, int id) {
    Queue(p, PointerPhase::Began, id);
}
void MoveTo(Vector2 p, int id) {
    Queue(p, PointerPhase::Moved, id);
}
void ReleaseAt(Vector2 p, int id) {
    Queue(p, PointerPhase::Ended, id);
}
void TapAt(Vector2 p, int id) {
    PressAt(p, id);
    ReleaseAt(p, id);
}

bool Press(const std::string& name, int id) {
    Vector2 p;
    if (!CenterOf(name, p)) return false;
    PressAt(p, id);
    return true;
}
bool Release(const std::string& name, int id) {
    Vector2 p;
    if (!CenterOf(name, p)) return false;
    ReleaseAt(p, id);
    return true;
}
bool Tap(const std::string& name, int id) {
    Vector2 p;
    if (!CenterOf(name, p)) return false;
    TapAt(p, id);
    // True says that the object was found, not that the touch will land on it; IsTouchable answers
    // that.
    return true;
}

GameObject* HitAt(Vector2 p) {
    UiSystem* ui = UiSystem::Get();
    return ui ? ui->Raycast(p) : nullptr;
}

bool IsTouchable(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    Vector2 p;
    if (!CenterOf(go, p)) return false;
    // Climbs from the hit graphic through its parents, so a label that covers its button still
    // counts as the button.
    for (GameObject* hit = HitAt(p); hit;
         hit = hit->transform()->parent() ? hit->transform()->parent()->gameObject() : nullptr)
        if (hit == go) return true;
    return false;
}

}  // namespace engine::UiTouch
