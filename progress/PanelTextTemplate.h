#pragma once
// How the score observers put their texts up: a copy of an interface template whose text widget joins a
// panel through the panel switcher, at scale 1 and an offset from its anchor. The widget is the
// template's root, so nothing of the copy is left behind when it moves under the panel. A missing
// template or panel is logged and answers none, and the observer goes on without that text.

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Resources.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

inline TextParts* PlaceTextOnPanel(const std::string& templatePath, PanelType panelType,
                                   engine::Vector2 anchoredPos) {
    engine::GameObject* templ = engine::Resources::Load(templatePath);
    if (!templ) {
        engine::Debug::LogError("error. has't " + templatePath + " in resources");
        return nullptr;
    }
    PanelSwitcher* panels = PanelSwitcher::Instance();
    engine::GameObject* copy = engine::Instantiate(templ);
    TextParts* text = copy->GetComponent<TextParts>();
    if (!text || !panels || !panels->HasPanel(panelType)) {
        if (!text) engine::Debug::LogError("error. " + templatePath + " has no text widget");
        engine::Destroy(copy);
        return nullptr;
    }
    panels->AddParts(panelType, text);
    text->ChangeScale(engine::Vector3{1, 1, 1});
    text->MovePositionOnAnchor(anchoredPos);
    return text;
}

}  // namespace Orvik
