#pragma once
// The screen at the goal: the level-passed heading, then a short staged appearance of its buttons (an
// offer to multiply the run's coins for a rewarded video, the way to the garage, the next-level button),
// and the hand-over to the next level.

#include <functional>

#include "services/ads/IRewardedReceiver.h"
#include "ui/panels/Panel.h"
#include "ui/parts/BaseTextParts.h"
#include "ui/parts/ButtonParts.h"

namespace Orvik {

class GetCoinEffect;
class MoreCoinButton;
class UnlockNewColorButton;

class LevelClearPanel : public Panel, public HyperCasual::Ads::IRewardedReceiver {
  public:
    using RewardedKind = HyperCasual::Ads::RewardedKind;

    static LevelClearPanel* Instance() { return instance.get(); }

    LevelClearPanel() { panelType = PanelType::LevelClear; }
    LevelClearPanel(const LevelClearPanel& other);
    ~LevelClearPanel() override;

    void Activate() override;

    // The controls' handlers.
    void OnTapNextButton();
    void OnTapMoreCoinButton();
    void OnTapNewColorButton();
    void OnTapTransSkin();

    // The ad layer's answers for the coin and colour offers.
    void OnWatchEndVideo(RewardedKind kind) override;
    void OnCloseVideo(RewardedKind kind) override;

    // True while the staged appearance runs.
    bool IsAppearing() const { return appearCor.IsRunning(); }

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    engine::Ref<BaseTextParts> labelText;
    engine::Ref<MoreCoinButton> moreCoinButton;
    engine::Ref<ButtonParts> nextButton;
    engine::Ref<UnlockNewColorButton> newColorButton;
    engine::Ref<GetCoinEffect> coinEffect;
    // The garage fills these two. The garage button comes up (CanActivate) only when a random unlock is
    // affordable; the skin button's unlock rate is 1 once every skin is owned. Unset, there is no garage
    // button and not every skin counts as owned.
    engine::Ref<ButtonParts> transSkinButton;
    engine::Ref<UiParts> skinButton;
    std::function<float()> skinUnlockRate;
    // Whether the skins have a colour being looked at; unset, none.
    std::function<bool()> hasLookingColor;

    // Opens the rating dialog; installed by it, and nothing happens while it is not.
    static inline std::function<void()> ShowRateDialog;

    static constexpr const char* MoreCoinRewardKey = "MoreCoinReward";

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Appear();
    engine::Routine ShowTransSkinLater();
    // Banks the coins, stores the score and advances the level, once per scene.
    bool LeaveLevel();

    engine::Coroutine appearCor;
    engine::Coroutine transSkinCor;
    bool leaving = false;

    static inline engine::Ref<LevelClearPanel> instance;
};

}  // namespace Orvik
