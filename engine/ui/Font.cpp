/*
 * Hands out one shared object per built-in font and finds the text engine to use with them. Engine
 * prefers the one owned by the current RenderSystem and otherwise falls back to a shared one,
 * created on first need or supplied through SetEngine.
 */
#include "engine/ui/Font.h"

#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"
#include "platform/text/TextEngine.h"

namespace engine {

namespace {
struct SharedEngine {
    std::unique_ptr<platform::TextEngine> engine;
    bool tried = false;
};
SharedEngine& Shared() {
    static SharedEngine shared;
    return shared;
}
}  // namespace

const Font* Font::Default() {
    static const Font font("Bold", platform::TextLanguage::English);
    return &font;
}

const Font* Font::Japanese() {
    static const Font font("Japanese", platform::TextLanguage::Japanese);
    return &font;
}

const Font* Font::ChineseSimplified() {
    static const Font font("ChineseSimplified", platform::TextLanguage::ChineseSimplified);
    return &font;
}

platform::TextEngine* Font::Engine() {
    if (RenderSystem* rs = RenderSystem::Current())
        if (platform::TextEngine* e = rs->textEngine()) return e;
    SharedEngine& s = Shared();
    if (!s.tried) {
        // Set before the attempt, so a failure is logged once and later calls return null without
        // trying again.
        s.tried = true;
        std::string error;
        std::vector<std::string> warnings;
        s.engine = platform::TextEngine::Create(&error, &warnings);
        for (const std::string& w : warnings) Debug::LogWarning("text: " + w);
        if (!s.engine) Debug::LogWarning("text: no usable font, interface texts stay empty (" + error + ")");
    }
    return s.engine.get();
}

void Font::SetEngine(std::unique_ptr<platform::TextEngine> engine) {
    SharedEngine& s = Shared();
    // Destroys the previous shared engine, so pointers to it from earlier Engine calls become
    // invalid. Passing null also counts as tried, which keeps Engine from creating one.
    s.engine = std::move(engine);
    s.tried = true;
}

}  // namespace engine
