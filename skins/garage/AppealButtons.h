#pragma once
// The level-clear panel's eye-catching offers: more coins for a video, the way to the garage (only when
// a random unlock is affordable with this run's coins counted), and the new-colour offers, which the
// current flow never brings up. Each pulses and sweeps a shine across itself every few seconds while up.

#include "engine/core/Coroutine.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class KagayakiEffect;
class SkinList;
class TextParts;
class UnlockRandomButton;
struct SkinSaveData;

class MoreCoinButton : public ButtonParts {
  public:
    MoreCoinButton() = default;
    MoreCoinButton(const MoreCoinButton& other)
        : ButtonParts(other), kagayakiEffect(other.kagayakiEffect), priceText(other.priceText) {}

    void ShowButton(int price);
    int MyPrice() const { return myPrice; }
    void Stop();
    void OnDeactivate() override;
    bool IsAppealing() const { return appealCor.IsRunning(); }
    void OnCloned(const engine::CloneMap& map) override;

    engine::Ref<KagayakiEffect> kagayakiEffect;
    engine::Ref<TextParts> priceText;

  private:
    engine::Routine Appeal();
    int myPrice = 0;
    engine::Coroutine appealCor;
};

class TransSkinButton : public ButtonParts {
  public:
    TransSkinButton() = default;
    TransSkinButton(const TransSkinButton& other)
        : ButtonParts(other), kagayakiEffect(other.kagayakiEffect), unlockRundomButton(other.unlockRundomButton) {}

    bool CanActivate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void Stop();
    bool IsAppealing() const { return appealCor.IsRunning(); }
    void OnCloned(const engine::CloneMap& map) override;

    engine::Ref<KagayakiEffect> kagayakiEffect;
    engine::Ref<UnlockRandomButton> unlockRundomButton;

  private:
    engine::Routine Appeal();
    engine::Coroutine appealCor;
};

class UnlockNewColorButton : public ButtonParts {
  public:
    UnlockNewColorButton() = default;
    UnlockNewColorButton(const UnlockNewColorButton& other)
        : ButtonParts(other), kagayakiEffect(other.kagayakiEffect) {}

    // Does nothing: the level-clear flow never brings this offer up.
    void ShowButton(int /*price*/) {}
    void OnDeactivate() override;
    void Stop();
    void OnCloned(const engine::CloneMap& map) override;

    engine::Ref<KagayakiEffect> kagayakiEffect;

  private:
    engine::Coroutine appealCor;
};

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
