#pragma once
// Lets other code set the text of the text widget on the same object.

#include <string>

#include "engine/core/GameObject.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class TextSynchronizer : public engine::MonoBehaviour {
  public:
    void SyncText(const std::string& text);
    void OnCloned(const engine::CloneMap& map) override { syncText = map.Map(syncText); }

  protected:
    void Awake() override;

    engine::Ref<TextParts> syncText;
};

}  // namespace Orvik
