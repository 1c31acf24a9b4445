#pragma once
// The small builders every panel of the game canvas is laid out with: rectangles placed on their parent,
// decoration pictures, pills, outlined labels, localised texts, pill buttons and their taps.

#include <memory>
#include <string>

#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Orvik {
class ImageParts;
class TextParts;
}  // namespace Orvik

namespace content::canvas {

inline const engine::Color kShadow = engine::Color(0.04f, 0.07f, 0.18f, 0.35f);
inline const engine::Color kTrack = engine::Color(0.05f, 0.08f, 0.2f, 0.28f);
inline const engine::Color kOutline = engine::Color(0.1f, 0.12f, 0.22f, 1.0f);

engine::GameObject* Node(const std::string& name, engine::Transform* parent);
engine::GameObject* Stretched(const std::string& name, engine::Transform* parent);
engine::GameObject* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 pos, engine::Vector2 size);
// Decoration: drawn, but touches go through to what lies under it.
engine::Image* Picture(engine::GameObject* go, std::shared_ptr<engine::Sprite> sprite, engine::Color color);
engine::Image* PillPicture(engine::GameObject* go, engine::Color color, float height);
// White, bold, with a dark outline, so it reads over the bright 3D scene.
engine::Text* Label(engine::GameObject* go, const std::string& text, float size, engine::TextAnchor anchor);
// A text that speaks the language in force: the words the scene wrote are only the English fallback.
Orvik::TextParts* Localized(engine::GameObject* go, const char* key);

// A pill button's body: the invisible touch area, a shadow, a face that presses down and a label on the
// face (localised under `key`, or plain words when there is none). Its parts are named after `name`:
// name + "Shadow", "Face" and "Label".
struct PillBody {
    engine::GameObject* button;
    Orvik::ImageParts* face;
};
PillBody BuildPillBody(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 pos, engine::Vector2 size, engine::Color face, const std::string& text,
                       const char* key, float fontSize);

// The pill button with its button component `T` (a kind of button parts) pressing the face.
template <class T>
T* PillButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 pos,
              engine::Vector2 size, engine::Color face, const std::string& text, const char* key,
              float fontSize) {
    const PillBody body = BuildPillBody(name, parent, anchor, pos, size, face, text, key, fontSize);
    T* button = body.button->AddComponent<T>();
    button->buttonImage = body.face;
    return button;
}

// A tap on the button calls the target's method, for as long as the target lives.
template <class Button, class T>
void OnTap(Button* button, T* target, void (T::*method)()) {
    engine::Ref<T> ref(target);
    button->onClick += [ref, method] {
        if (T* t = ref.get()) (t->*method)();
    };
}

// A pulse out to the bigger size and back, for the attention loops.
engine::AnimationCurve PulseCurve();

// The template of one coin of a reward's burst, registered under `path` on first use.
engine::GameObject* BurstCoinTemplate(const std::string& path, const std::string& name, float size);

}  // namespace content::canvas
