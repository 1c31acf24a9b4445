#pragma once
// The garage's offer of a new colour for the selected skin. It never comes up in this game: the flow
// that would show it is not used, so its tap is ready but unreachable.

#include "engine/core/Coroutine.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class KagayakiEffect;
class SkinList;
struct SkinSaveData;

class NewColorButton : public ButtonParts {
  public:
    NewColorButton() = default;
    NewColorButton(const NewColorButton& other)
        : ButtonParts(other), skinList(other.skinList), kagayakiEffect(other.kagayakiEffect) {}

    // It never comes up in this game.
    bool CanActivate() override { return false; }
    void UpdateState(const SkinSaveData& saveData);
    void OnClick() override;
    void OnCloned(const engine::CloneMap& map) override;

    engine::Ref<SkinList> skinList;
    engine::Ref<KagayakiEffect> kagayakiEffect;

  protected:
    void Awake() override;

  private:
    Vector2 basePos;
    engine::Coroutine appealCor;
};

}  // namespace Orvik
