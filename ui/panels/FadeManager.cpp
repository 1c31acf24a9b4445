/*
 * Runs screen fades on a single image. Awake finds or creates that image, and FadeIn and FadeOut
 * bring it to the front and animate only its opacity. When there is no image, both fall back to a
 * timed wait that still delivers the callback.
 */
#include "ui/panels/FadeManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/GameStructure.h"
#include "ui/panels/OrvikCanvas.h"

namespace Orvik {

void FadeManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    // An image given by the scene is used as it stands, without being moved or resized.
    if (background) return;
    engine::GameObject* original = engine::Resources::Load(FadeBackgroundPath);
    if (!original) {
        engine::Debug::LogError(std::string("FadeManager: no fade image template at \"") +
                                FadeBackgroundPath + "\"");
        return;
    }
    engine::GameObject* made = engine::Instantiate(original);
    background = made->GetComponent<ImageParts>();
    if (!background) {
        engine::Debug::LogError(std::string("FadeManager: \"") + FadeBackgroundPath +
                                "\" has no image widget");
        return;
    }
    OrvikCanvas* canvas = engine::GameObject::FindObjectOfType<OrvikCanvas>();
    if (!canvas) {
        engine::Debug::LogWarning("FadeManager: no OrvikCanvas in the scene; the fade image is not placed");
        return;
    }
    made->transform()->SetParent(canvas->transform(), true);
    engine::RectTransform* rect = engine::RectTransform::Of(made);
    // Zero offsets put the image's edges on its anchors, and the scale is set to 1 whatever the
    // move to the new parent left.
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    made->transform()->SetLocalScale({1, 1, 1});
}

// Shown above everything else on the canvas, whatever was added to it since.
void FadeManager::Cover() {
    // Callers check background first; it is used here without a test.
    background->transform()->SetAsLastSibling();
    background->Show();
}

void FadeManager::FadeIn(engine::Color color, float duration, Callback action) {
    if (!background) {
        RunWithoutImage(duration, std::move(action));
        return;
    }
    Cover();
    // The transparent end keeps the same red, green and blue, so only opacity changes; fading
    // white towards transparent black would pass through grey.
    engine::Color clear = color;
    clear.a = 0;
    background->ChangeColor(color, clear, duration, [this, action = std::move(action)] {
        // Hidden before the callback runs, so a callback that starts another fade is not undone by
        // this Hide.
        if (background) background->Hide();
        if (action) action();
    });
}

void FadeManager::FadeOut(engine::Color color, float duration, Callback action) {
    if (!background) {
        RunWithoutImage(duration, std::move(action));
        return;
    }
    Cover();
    // Touches are taken from the start of the fade, not only once the screen is covered.
    background->UpdateRaycastTarget(true);
    engine::Color clear = color;
    clear.a = 0;
    background->ChangeColor(clear, color, duration, std::move(action));
}

void FadeManager::RunWithoutImage(float duration, Callback action) {
    // One wait at a time, as with the image: a newer call drops the earlier callback.
    if (waitCor.IsRunning()) StopCoroutine(waitCor);
    waitCor = StartCoroutine(After(duration, std::move(action)));
}

// The callback is taken by value so that it lives in the coroutine's frame during the wait; a
// reference could outlast the caller's object.
engine::Routine FadeManager::After(float duration, Callback action) {
    co_await engine::Wait(duration);
    if (action) action();
}

}  // namespace Orvik
