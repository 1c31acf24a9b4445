#pragma once
// The garage's controls: the coin balance, the skin list, the paid random unlock and the coin reward for
// a watched video (its button only shows while a rewarded video is loaded).

#include "engine/core/Object.h"
#include "services/ads/IRewardedReceiver.h"
#include "skins/SkinTable.h"
#include "ui/parts/UiParts.h"

namespace Orvik {

class ButtonParts;
class CurrentCoinText;
class GetCoinEffect;
class SkinList;
class UnlockRandomButton;

class GaragePanel : public UiParts, public HyperCasual::Ads::IRewardedReceiver {
  public:
    static constexpr const char* WatchForCoinKey = "WatchForCoin";
    static constexpr int kMovieReward = 100;

    GaragePanel() = default;
    GaragePanel(const GaragePanel& other);
    ~GaragePanel() override;

    static GaragePanel* Instance() { return instance.get(); }

    void Prepare(const SkinInfo* info);
    void Show() override;
    void Hide() override;
    void OnTapRandomUnlock();
    void OnTapMovie();
    void OnTapMovieReward();
    int GetTotalUnlockedAmount() const;
    int GetTotalItemAmount() const;

    void OnWatchEndVideo(HyperCasual::Ads::RewardedKind kind) override;
    void OnCloseVideo(HyperCasual::Ads::RewardedKind) override {}

    engine::Ref<CurrentCoinText> currentCoinText;
    engine::Ref<SkinList> skinList;
    engine::Ref<UnlockRandomButton> unlockRandomButton;
    engine::Ref<GetCoinEffect> coinEffect;
    // Scene value: the video button, up only while a video can be shown.
    engine::Ref<ButtonParts> movieButton;

    void OnCloned(const engine::CloneMap& map) override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<GaragePanel> instance;
};

}  // namespace Orvik
