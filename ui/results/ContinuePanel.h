#pragma once
// The screen after a crash: one revival per level attempt for a rewarded video, under a count-down ring,
// and a decline control that retries the level. Without a loaded video only the decline control shows.

#include <string>

#include "services/ads/IRewardedReceiver.h"
#include "ui/panels/Panel.h"
#include "ui/parts/ImageParts.h"

namespace Orvik {

class ContinueSystem;
class ReviveGauge;

class ContinuePanel : public Panel, public HyperCasual::Ads::IRewardedReceiver {
  public:
    using RewardedKind = HyperCasual::Ads::RewardedKind;

    // The panel of the current scene; none between scenes.
    static ContinuePanel* Instance() { return instance.get(); }

    ContinuePanel() { panelType = PanelType::Continue; }
    ContinuePanel(const ContinuePanel& other)
        : Panel(other), continueTimeLimit(other.continueTimeLimit), titleTransfer(other.titleTransfer) {}
    ~ContinuePanel() override;

    void Activate() override;

    // Whether this scene may still offer a revival: cleared by a revival, and by a fall with nowhere to be
    // put back.
    bool CanRevive = true;
    // The failure key of the car's last failure; the crash key when the player declines without one.
    std::string FailureType;

    // The ad layer's answers for a revival video.
    void OnWatchEndVideo(RewardedKind kind) override;
    void OnCloseVideo(RewardedKind kind) override;
    void OnWatchEndVideo() { OnWatchEndVideo(RewardedKind::Continue); }
    void OnCloseVideo() { OnCloseVideo(RewardedKind::Continue); }

    ContinueSystem* GetContinueSystem() const { return continueSystem; }
    ReviveGauge* GetReviveGauge() const { return reviveGauge; }
    bool IsDeclineShown() const;

    void OnCloned(const engine::CloneMap& map) override;

    // Scene values.
    int continueTimeLimit = 5;
    // The decline control, which leads to a retry of the level.
    engine::Ref<ImageParts> titleTransfer;

    static constexpr const char* ContinueTimeKey = "ContinueTime";
    static constexpr const char* kCrashKey = "Crashed";
    // The decline control comes up when the count-down passes this second.
    static constexpr int kShowDeclineAt = 9;
    // Below this share of the course a decline asks for no interstitial.
    static constexpr float kInterstitialProgress = 0.15f;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnCountDown(float counter);
    void OnTimeOut();
    void OnContinue();
    void OnCancel();
    void ShowDecline();

    ContinueSystem* continueSystem = nullptr;
    ReviveGauge* reviveGauge = nullptr;
    int prevCount = 0;

    static inline engine::Ref<ContinuePanel> instance;
};

}  // namespace Orvik
