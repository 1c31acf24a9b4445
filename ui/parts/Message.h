#pragma once
// A rising message (combo words): shown with a text, it rises 150 units into its place while it fades
// out, then hides.

#include <string>

#include "ui/parts/TextParts.h"

namespace Orvik {

class Message : public TextParts {
  public:
    void Display(const std::string& newText, float duration);
    void OnCloned(const engine::CloneMap& map) override;

    engine::AnimationCurve colorCurve = TimedDriver::Linear();

  protected:
    void Awake() override;

  private:
    Vector3 initialPos;
    engine::Coroutine messageCor;
};

}  // namespace Orvik
