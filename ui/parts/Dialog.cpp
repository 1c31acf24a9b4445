/*
 * Awake collects the widgets below the dialog, inactive ones included, and Show and Hide pass the
 * call on to each entry that is still there.
 */
#include "ui/parts/Dialog.h"

namespace Orvik {

namespace {
constexpr std::string_view kLineMarker = " \xC2\xA5n ";
}

void Dialog::Awake() {
    partsList.clear();
    for (UiParts* p : GetComponentsInChildren<UiParts>(true)) partsList.emplace_back(p);
}

void Dialog::OnCloned(const engine::CloneMap& map) {
    messageText = map.Map(messageText);
    for (auto& p : partsList) p = map.Map(p);
}

// A Show that comes before Start has already set isShow, so the dialog stays up.
void Dialog::Start() {
    if (!isShow) Hide();
}

void Dialog::Show() {
    isShow = true;
    for (auto& p : partsList)
        if (p) p->Show();
}

void Dialog::Show(const std::string& message) {
    if (messageText) messageText->UpdateText(AlignMessage(message));
    Show();
}

void Dialog::Hide() {
    for (auto& p : partsList)
        if (p) p->Hide();
}

std::string Dialog::AlignMessage(const std::string& targetStr) {
    if (targetStr.find(kLineMarker) == std::string::npos) return targetStr;
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t at = targetStr.find(kLineMarker, from);
        if (at == std::string::npos) {
            out.append(targetStr, from, std::string::npos);
            break;
        }
        // With "Hi ¥n you" this copies "Hi", the newline follows, and the next pass appends "you";
        // the spaces around the marker go with it.
        out.append(targetStr, from, at - from);
        out.push_back('\n');
        from = at + kLineMarker.size();
    }
    return out;
}

}  // namespace Orvik
