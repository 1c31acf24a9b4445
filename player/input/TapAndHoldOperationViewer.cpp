/*
 * Plays the press-and-release hint as one coroutine that poses finger, circle and captions in
 * turn. Awake finds the widgets by name among the children, and a missing one is left out of the
 * animation. CanActivate decides whether the hint may appear; activation starts the routine afresh
 * and deactivation stops it. When the repeats are used up, the routine fades the parts and
 * deactivates the widget itself.
 */
#include "player/input/TapAndHoldOperationViewer.h"

#include "course/tables/StageManager.h"
#include "engine/core/GameObject.h"
#include "progress/LevelManager.h"
#include "ui/parts/BaseTextParts.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

namespace {

// The search includes inactive children and returns the first widget with both the type and the
// name, or null.
template <class T>
T* ChildWidget(engine::GameObject* root, const char* name) {
    for (T* w : root->GetComponentsInChildren<T>(true))
        if (w->gameObject()->name() == name) return w;
    return nullptr;
}

}  // namespace

void TapAndHoldOperationViewer::Awake() {
    UiParts::Awake();
    finger = ChildWidget<ImageParts>(gameObject(), "Finger");
    tapArea = ChildWidget<ImageParts>(gameObject(), "Circle");
    // Showing addresses the captions by position, hold text first and release text second, so this
    // order matters. Clearing keeps a repeated Awake from adding them twice.
    messageList.clear();
    for (const char* name : {"TapAndHoldText", "ReleaseText"})
        if (BaseTextParts* t = ChildWidget<BaseTextParts>(gameObject(), name)) messageList.emplace_back(t);
}

bool TapAndHoldOperationViewer::CanActivate() {
    // The first level's lesson floors teach the rule themselves.
    LevelManager* levels = LevelManager::Instance();
    if (!levels || levels->CurrentLevel() != 0) return true;
    StageManager* stage = engine::GameObject::FindObjectOfType<StageManager>();
    if (!stage || !stage->useTutorial) return true;
    // More than a query: when the tutorial floors of level 0 take over, the whole object is
    // switched off too.
    gameObject()->SetActive(false);
    return false;
}

void TapAndHoldOperationViewer::OnActivate() {
    UiParts::OnActivate();
    // Only one animation may run, as two would set opposite poses on the same widgets.
    if (cor.IsRunning()) StopCoroutine(cor);
    cor = StartCoroutine(Showing());
}

void TapAndHoldOperationViewer::OnDeactivate() {
    UiParts::OnDeactivate();
    if (cor.IsRunning()) StopCoroutine(cor);
}

engine::Routine TapAndHoldOperationViewer::Showing() {
    using engine::Color;
    ImageParts* circle = tapArea.get();
    if (circle && !circle->gameObject()->activeSelf()) circle->Activate();
    // Subtracting 0.6 from the alpha alone leaves the dimmed caption white at 0.4 opacity.
    const Color lit = Color::white(), dim = Color::white() - Color(0, 0, 0, 0.6f);
    auto caption = [this](size_t i, Color c) {
        // The list is shorter when a caption wasn't found, so the index is checked before use.
        if (i < messageList.size())
            if (BaseTextParts* t = messageList[i].get()) t->ChangeColor(c);
    };
    // Each round takes two poses of 1.5 s, so the default 100 repeats last 300 s before the fade.
    for (int i = 0; i < repeatCount; ++i) {
        if (circle) {
            // Back to zero before each press, so the circle grows from nothing every round instead
            // of staying at full size.
            circle->ChangeScale(Vector3(0, 0, 0));
            circle->Show();
            circle->ChangeScale(Vector3(1, 1, 1), kPoseSeconds);
        }
        if (ImageParts* f = finger.get()) f->Rotate(Vector3(30, 0, 0));
        caption(0, lit);
        caption(1, dim);
        co_await engine::Wait(kPoseSeconds);
        if (circle) circle->Hide();
        if (ImageParts* f = finger.get()) f->Rotate(Vector3(0, 0, 0));
        caption(0, dim);
        caption(1, lit);
        co_await engine::Wait(kPoseSeconds);
    }
    const Color clear = Color(1, 1, 1, 0);
    if (ImageParts* f = finger.get()) f->ChangeColor(clear, kFadeSeconds);
    if (circle) circle->ChangeColor(clear, kFadeSeconds);
    for (auto& ref : messageList)
        if (BaseTextParts* t = ref.get()) t->ChangeTextColor(clear, kFadeSeconds);
    // The fades run over this second; deactivating without the wait would cut them off.
    co_await engine::Wait(kFadeSeconds);
    Deactivate();
}

}  // namespace Orvik
