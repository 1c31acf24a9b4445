#pragma once
// Text in the world (praise words, floating scores): laid out with the platform's text engine and drawn
// from its glyph atlas as flat quads in the object's x-y plane, read from the -z side. A line of
// fontSize f and characterSize c is about f * c / 10 world units high (fontSize 0 means 13).

#include <cstdint>
#include <string>

#include "engine/render/Renderer.h"
#include "platform/text/TextLayout.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public DynamicRenderer {
  public:
    TextMesh() = default;
    TextMesh(const TextMesh& other);

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    int fontSize = 0;
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    platform::TextLanguage language = platform::TextLanguage::English;

    bool GetWorldBounds(Bounds& out) const override;
    void BuildGeometry(const CameraFacing& camera, DynamicGeometry& out) const override;

    // The laid-out block in world units before the object's transform (for tests and placement).
    Vector2 LocalSize() const;

  private:
    // Lays the text out again when it or its options changed; false when no text engine is available.
    bool Refresh() const;
    float PixelScale() const;

    std::string text_;
    mutable platform::TextLayout layout_;
    mutable std::string laidText_;
    mutable int laidSize_ = -1;
    mutable float laidSpacing_ = 0;
    mutable TextAlignment laidAlignment_ = TextAlignment::Left;
    mutable platform::TextLanguage laidLanguage_ = platform::TextLanguage::English;
    mutable bool laid_ = false;
};

}  // namespace engine
