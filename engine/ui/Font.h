#pragma once
// Fonts of the interface. A font here names a language's chain of faces in the shared text engine
// (FreeType + HarfBuzz, one glyph atlas for every text of the game): the render system's when there is
// one, so interface texts and 3D texts share their glyphs; otherwise (headless tools and tests without a
// renderer) one made on first use for the process. Without any usable font, texts lay out empty and a
// warning says why.

#include <memory>
#include <string>

#include "platform/text/TextLayout.h"

namespace platform {
class TextEngine;
}

namespace engine {

class Font {
  public:
    Font(std::string name, platform::TextLanguage language) : name_(std::move(name)), language_(language) {}

    const std::string& name() const { return name_; }
    platform::TextLanguage language() const { return language_; }

    // The friendly bold face for Latin text (and the default of every text).
    static const Font* Default();
    static const Font* Japanese();
    static const Font* ChineseSimplified();

    // The shared text engine; null when no font could be found.
    static platform::TextEngine* Engine();
    // Replaces the engine used when there is no render system (tools and tests that want particular font
    // files).
    static void SetEngine(std::unique_ptr<platform::TextEngine> engine);

  private:
    std::string name_;
    platform::TextLanguage language_;
};

}  // namespace engine
