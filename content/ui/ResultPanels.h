#pragma once
// The two result screens of the game canvas: the continue offer after a crash and the level clear at
// the goal. Built under the panel switcher before it registers its panels.

namespace engine {
class Transform;
}

namespace content {

// Object names tests and tools look for.
inline constexpr const char* kContinuePanelName = "ContinuePanel";
inline constexpr const char* kReviveButtonName = "ReviveButton";
inline constexpr const char* kDeclineButtonName = "DeclineButton";
inline constexpr const char* kLevelClearPanelName = "LevelClearPanel";
inline constexpr const char* kNextButtonName = "NextButton";
inline constexpr const char* kMoreCoinButtonName = "MoreCoinButton";
// Where the garage puts its garage button and its skin button on the level-clear screen.
inline constexpr const char* kGarageButtonSlotName = "GarageButtonSlot";
inline constexpr const char* kSkinButtonSlotName = "SkinButtonSlot";
inline constexpr const char* kShareButtonName = "ShareButton";

void BuildContinuePanel(engine::Transform* switcher);
void BuildLevelClearPanel(engine::Transform* switcher);

}  // namespace content
