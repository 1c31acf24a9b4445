#pragma once
// The skin side of the game scene: the skin manager with the catalogue, the render layer of the garage's
// previews, and (once built) the garage.

namespace engine {
class Camera;
}
namespace Orvik {
class SkinDataManager;
}

namespace content {

class SkinContent {
  public:
    // Names the preview layer when it has no number yet.
    static void EnsureLayers();
    // The skin manager, holding the shared catalogue; it reads the player's records as it wakes.
    static Orvik::SkinDataManager* AddToScene();
    // The world camera leaves the previews to the garage's own cameras.
    static void HidePreviews(engine::Camera* camera);
};

}  // namespace content
