/*
 * Ties the base text behaviour to a rich-text label found in Awake; without a label, writes do
 * nothing and the colour reads as initColor.
 */
#include "ui/parts/RichTextParts.h"

namespace Orvik {

void RichTextParts::Awake() {
    text = GetComponent<engine::RichText>();
    if (text) initColor = text->color;
    BaseTextParts::Awake();
    // With no key or no localiser the label keeps the text it already has.
    if (!languageKey.empty() && Localize) UpdateText(Localize(languageKey));
}

void RichTextParts::OnCloned(const engine::CloneMap& map) {
    BaseTextParts::OnCloned(map);
    text = map.Map(text);
}

void RichTextParts::UpdateText(const std::string& newText) {
    if (text) text->SetText(newText);
}

engine::Color RichTextParts::TextColor() const {
    return text ? text->color : initColor;
}

void RichTextParts::SetTextColor(Color color) {
    if (text) text->color = color;
}

void RichTextParts::Show() {
    if (text) text->SetEnabled(true);
}

void RichTextParts::Show(const std::string& newText) {
    UpdateText(newText);
    Show();
}

void RichTextParts::Hide() {
    // Hide may be called before Awake has filled the reference, so it looks the label up itself.
    if (!text) text = GetComponent<engine::RichText>();
    if (text) text->SetEnabled(false);
}

}  // namespace Orvik
