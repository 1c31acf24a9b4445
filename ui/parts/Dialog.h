#pragma once
// A group of widgets shown and hidden together, with a message text. Messages written on one line with
// the marker " ¥n " (space, yen sign, n, space) come out on several lines.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

class Dialog : public engine::MonoBehaviour {
  public:
    void Show();
    void Show(const std::string& message);
    // Leaves isShow as it is.
    void Hide();
    static std::string AlignMessage(const std::string& targetStr);

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<TextParts> messageText;
    bool isShow = false;

    const std::vector<engine::Ref<UiParts>>& PartsList() const { return partsList; }

  protected:
    void Awake() override;
    void Start() override;

    std::vector<engine::Ref<UiParts>> partsList;
};

}  // namespace Orvik
