/*
 * Builds canvas objects in layers: a bare node under its parent, then a stretched or placed
 * rectangle, then pictures and labels added as components to that object. Pill buttons and coin
 * templates are put together from these same helpers. Pictures and labels start with touches off,
 * so a caller that wants taps has to switch raycastTarget on afterwards.
 */
#include "content/ui/CanvasParts.h"

#include "content/ui/UiArt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/parts/ImageParts.h"
#include "ui/parts/TextParts.h"

namespace content::canvas {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;

GameObject* Node(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform::Of(go);
    return go;
}

GameObject* Stretched(const std::string& name, engine::Transform* parent) {
    GameObject* go = Node(name, parent);
    RectTransform::Of(go)->Stretch();
    return go;
}

GameObject* Placed(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                   engine::Vector2 pos, engine::Vector2 size) {
    GameObject* go = Node(name, parent);
    RectTransform::Of(go)->Place(anchor, pos, size);
    return go;
}

Image* Picture(GameObject* go, std::shared_ptr<engine::Sprite> sprite, Color color) {
    auto* image = go->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The height must be the pill's drawn height, since the slice scale is worked out from it; a
// stretched child therefore passes its parent's height.
Image* PillPicture(GameObject* go, Color color, float height) {
    Image* image = Picture(go, UiArt::Pill(), color);
    image->type = Image::Type::Sliced;
    image->border = UiArt::PillBorder();
    image->pixelsPerUnitMultiplier = UiArt::PillUnitsFor(height);
    return image;
}

engine::Text* Label(GameObject* go, const std::string& text, float size, engine::TextAnchor anchor) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->color = Color::white();
    t->outline = true;
    t->outlineColor = kOutline;
    // The outline grows with the font: size 60 gets a width of 4.2.
    t->outlineWidth = size * 0.07f;
    t->raycastTarget = false;
    return t;
}

Orvik::TextParts* Localized(GameObject* go, const char* key) {
    auto* parts = go->AddComponent<Orvik::TextParts>();
    parts->languageKey = key;
    parts->UpdateFont();
    return parts;
}

PillBody BuildPillBody(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 pos, engine::Vector2 size, Color face, const std::string& text,
                       const char* key, float fontSize) {
    GameObject* button = Placed(name, parent, anchor, pos, size);
    // The button's own image is the touch area; invisible.
    Picture(button, UiArt::Pill(), Color(1, 1, 1, 0))->raycastTarget = true;
    button->AddComponent<engine::CanvasGroup>();
    // The shadow is made before the face so that it lies beneath it. Stretching comes first, then
    // the shift of 10 units down, which leaves the shadow showing under the lower edge.
    GameObject* shadow = Stretched(name + "Shadow", button->transform());
    RectTransform::Of(shadow)->SetAnchoredPosition({0, -10});
    PillPicture(shadow, kShadow, size.y);
    GameObject* faceGo = Stretched(name + "Face", button->transform());
    PillPicture(faceGo, face, size.y);
    auto* faceParts = faceGo->AddComponent<Orvik::ImageParts>();
    // The label hangs on the face, not on the button, so it moves along when the face is pressed.
    GameObject* label = Stretched(name + "Label", faceGo->transform());
    Label(label, text, fontSize, engine::TextAnchor::MiddleCenter);
    // A null key leaves the given words as they are, with no language key set.
    if (key)
        Localized(label, key);
    else
        label->AddComponent<Orvik::TextParts>();
    return {button, faceParts};
}

// Starts and ends at 0 with the peak of 1 halfway, so a repeated pulse joins without a jump.
engine::AnimationCurve PulseCurve() {
    return engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
}

GameObject* BurstCoinTemplate(const std::string& path, const std::string& name, float size) {
    // The first call for a path fixes its name and size: asking again with size 80 after 56 still
    // gives the 56 coin, so different sizes need different paths.
    if (!engine::Resources::Exists(path))
        engine::Resources::RegisterTemplate(path, [name, size] {
            GameObject* coin = GameObject::CreateTemplate(name);
            RectTransform::Of(coin)->Place({0.5f, 0.5f}, {0, 0}, {size, size});
            Picture(coin, UiArt::Coin(), Color::white());
            coin->AddComponent<Orvik::ImageParts>();
            return coin;
        });
    return engine::Resources::Load(path);
}

}  // namespace content::canvas
