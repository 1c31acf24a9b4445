#pragma once
// The ad layer as the game sees it: one scene object named "GameAds" that survives scene loads (a second
// copy removes itself). Screens ask it whether a rewarded video is loaded, ask it to show one for a
// purpose, and ask for an interstitial without waiting; the answer to a rewarded request comes back on
// the main thread to the receiver registered for that purpose.
//
// No ad network is wired in yet, so nothing is ever loaded: GetReloadedRewarded() is false, and both show
// requests do nothing, as when the networks have not been set up.

#include <map>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "services/ads/IRewardedReceiver.h"

namespace HyperCasual::Ads {

class GameAds : public engine::MonoBehaviour {
  public:
    static constexpr const char* kObjectName = "GameAds";

    GameAds() = default;
    // A copy starts with nothing loaded and no purpose pending.
    GameAds(const GameAds& other) : engine::MonoBehaviour(other) {}
    ~GameAds() override;

    // The live instance, or null before one exists.
    static GameAds* Instance();

    // True when a rewarded video of any network is loaded.
    virtual bool GetReloadedRewarded() const;
    bool GetReloadedAdmob() const { return _rewardLoadedAdmob; }
    bool GetReloadedRewardedApplovin() const { return _rewardedLoadedApplovin; }
    bool GetLoadedRewardedFAN() const { return isLoaderFANRewarded; }

    // Remembers the purpose and shows a rewarded video of the next network in the order.
    virtual void Show_RewardedVideo(RewardedKind kind);
    // Asks for an interstitial; whether one shows is decided here, and the caller does not wait.
    virtual void MainAds_ShowInterstitial();

    // The purpose of the rewarded video in progress; None when nothing is pending.
    RewardedKind PendingKind() const { return _type; }

    // A screen that offers rewarded videos of a kind registers itself while it exists; a later receiver
    // of the same kind replaces the earlier one (the panels of a new scene load replace the old ones).
    static void ResistReceiver(RewardedKind kind, IRewardedReceiver* receiver);
    // Removes the receiver from every kind it was registered for; call it before the receiver goes away.
    static void RemoveReceiver(IRewardedReceiver* receiver);
    static IRewardedReceiver* ReceiverOf(RewardedKind kind);

  protected:
    void Awake() override;
    void OnDestroy() override;

    // Main thread only: the networks' callbacks are queued here before they reach the screens. The
    // pending purpose goes back to None, and a purpose with no receiver pays nothing.
    void DispatchReward();
    void DispatchClose();

    bool _rewardLoadedAdmob = false;
    bool _rewardedLoadedApplovin = false;
    bool isLoaderFANRewarded = false;
    RewardedKind _type = RewardedKind::None;

  private:
    static inline engine::Ref<GameAds> instance;
    static inline std::map<RewardedKind, IRewardedReceiver*> receivers;
};

}  // namespace HyperCasual::Ads
