#pragma once
// The game scene's interface as a designer would lay it out: the canvas with the title and in-run
// panels under the panel switcher, the start area, and the screen fade (with its template
// "OrvikPrefabs/Ui/FadeBackground"). The other panels join under the switcher as they are built.

#include <functional>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content {

// Object names tests and tools look for.
inline constexpr const char* kStartAreaName = "StartArea";
inline constexpr const char* kTitlePanelName = "TitlePanel";
// The hold-to-drive hint on the title, with its children "Finger", "Circle", "TapAndHoldText", "ReleaseText".
inline constexpr const char* kHoldHintName = "TapAndHold";
inline constexpr const char* kGamePanelName = "GamePanel";
inline constexpr const char* kPublisherLayerName = "PublisherLayer";
inline constexpr const char* kTermPanelName = "TermPanel";
inline constexpr const char* kTermReadButtonName = "TermReadButton";
inline constexpr const char* kTermAcceptButtonName = "TermAcceptButton";
inline constexpr const char* kPrivacyButtonName = "PrivacyButton";

// Builds the canvas and the fade manager in the current scene; answers the canvas. `morePanels` adds
// panels of other folders under the switcher before it registers them.
engine::GameObject* BuildGameCanvas(const std::function<void(engine::Transform* switcher)>& morePanels = {});
// Registers the fade image template (done by BuildGameCanvas when it is missing).
void RegisterUiTemplates();

}  // namespace content
