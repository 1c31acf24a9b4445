#pragma once
// The continue offer's count-down. It runs on real time, so slow motion or a paused game cannot stretch
// it; the panel's controls end it through DoContinue and DoCancel.

#include <functional>

#include "engine/core/Component.h"

namespace Orvik {

class ContinueSystem : public engine::MonoBehaviour {
  public:
    using Callback = std::function<void()>;
    using CountDown = std::function<void(float)>;

    void ResistAction(CountDown onCountDown, Callback onTimeOut, Callback onContinue, Callback onCancel);
    void StartCountDown(float duration);
    // Stop the count, then the control's handler.
    void DoContinue();
    void DoCancel();
    // Only stops the count.
    void Clear();

    bool IsCounting() const { return counting; }
    // The end moment in real seconds since start-up; 0 when idle.
    float TimeLimit() const { return timeLimit; }

  protected:
    void Update() override;

  private:
    CountDown onCountDown;
    Callback onTimeOut;
    Callback onContinue;
    Callback onCancel;
    bool counting = false;
    float timeLimit = 0;
};

}  // namespace Orvik
