#pragma once
// The title layer shown before a run. It keeps its window image hidden while it is shown.

#include "ui/panels/Panel.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class TitlePanel : public Panel {
  public:
    void Activate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Scene values. The cross-promotion player sits on the title layer; the panel does not drive it.
    engine::Ref<engine::GameObject> crossPromotion;
    engine::Ref<ImageParts> window;
};

}  // namespace Orvik
