#pragma once
// The title layer shown before a run. It keeps its window image hidden while it is shown, and its publisher
// layer is seen only while the title is up.

#include "ui/panels/Panel.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class TitlePanel : public Panel {
  public:
    void Activate() override;
    void Deactivate() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Scene values. The cross-promotion player sits on the title layer; the panel does not drive it.
    engine::Ref<engine::GameObject> crossPromotion;
    // What sits on the title without being one of its widgets (the promotion, the terms of use): seen,
    // through this object's canvas group, only while the title is up.
    engine::Ref<engine::GameObject> publisherLayer;
    engine::Ref<ImageParts> window;

  private:
    void ShowHeldLayer(bool shown);
};

}  // namespace Orvik
