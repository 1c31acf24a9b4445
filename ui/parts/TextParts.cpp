/*
 * Ties the base text behaviour to a plain text component. Awake finds the component and records
 * its colour before the base Awake runs, then UpdateFont sets the font and the localised text.
 * Without a component, writes do nothing and reads return a fallback.
 */
#include "ui/parts/TextParts.h"

namespace Orvik {

void TextParts::Awake() {
    text = GetComponent<engine::Text>();
    if (text) initColor = text->color;
    BaseTextParts::Awake();
    UpdateFont();
}

void TextParts::OnCloned(const engine::CloneMap& map) {
    BaseTextParts::OnCloned(map);
    text = map.Map(text);
}

const std::string& TextParts::CurrentText() const {
    // The result is a reference, so the fallback has to be static to outlive the call.
    static const std::string empty;
    return text ? text->text() : empty;
}

void TextParts::UpdateText(const std::string& newText) {
    if (text) text->SetText(newText);
}

engine::Color TextParts::TextColor() const {
    return text ? text->color : initColor;
}

void TextParts::SetTextColor(Color color) {
    if (text) text->color = color;
}

void TextParts::Show() {
    if (text) text->SetEnabled(true);
}

void TextParts::Show(const std::string& newText) {
    UpdateText(newText);
    Show();
}

void TextParts::Hide() {
    if (!text) text = GetComponent<engine::Text>();
    if (text) text->SetEnabled(false);
}

void TextParts::UpdateFont() {
    if (CurrentFont) UpdateFont(CurrentFont());
    // For a widget with a key, this replaces whatever UpdateText set earlier.
    if (!languageKey.empty() && Localize) UpdateText(Localize(languageKey));
}

void TextParts::UpdateFont(const engine::Font* newFont) {
    if (!newFont || !text || text->font() == newFont) return;
    text->SetFont(newFont);
}

}  // namespace Orvik
