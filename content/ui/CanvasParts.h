#pragma once
// The small builders every panel of the game canvas is laid out with: rectangles placed on their parent,
// decoration pictures, pills, outlined labels and localised texts.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class GameObject;
class Image;
class Transform;
}  // namespace engine

namespace Orvik {
class TextParts;
}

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

}  // namespace content::canvas
