#pragma once
// The garage as a designer would lay it out: the Shop panel with the showroom's picture, the colour row,
// the two-page skin list with its dots, the paid random unlock, the equip button and the coin reward for
// a video; the turntable and the cells' preview stages far below the course; and the garage's buttons
// on the title and the level-clear screens.

namespace engine {
class Transform;
}

namespace Orvik {
class Garage;
}

namespace content {

// Object names tests and tools look for.
inline constexpr const char* kShopPanelName = "ShopPanel";
inline constexpr const char* kUnlockRandomButtonName = "UnlockRandomButton";
inline constexpr const char* kGarageOkButtonName = "GarageOkButton";
inline constexpr const char* kGarageMovieButtonName = "GarageMovieButton";
inline constexpr const char* kColorButtonsName = "ColorButtons";
inline constexpr const char* kSkinListName = "SkinList";
inline constexpr const char* kTitleSkinButtonName = "TitleSkinButton";
inline constexpr const char* kClearSkinButtonName = "ClearSkinButton";
inline constexpr const char* kTransSkinButtonName = "TransSkinButton";

// Under the panel switcher, before it registers its panels: the Shop panel, and the garage's buttons on
// the title and level-clear panels already built there.
void BuildGaragePanels(engine::Transform* switcher);

}  // namespace content
