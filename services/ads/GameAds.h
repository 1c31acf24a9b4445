#pragma once
// The ad layer as the game sees it: one scene object named "GameAds" that survives scene loads (a second
// copy removes itself). Screens ask it whether a rewarded video is loaded, ask it to show one for a
// purpose, and ask for an interstitial without waiting; the answer to a rewarded request comes back on
// the main thread to the receiver registered for that purpose.
//
// Once per launch it counts the launch, fetches the settings document from the settings server and, when
// that succeeded, sets up the three networks with the document's ids, orders and chances. Before that,
// or when the fetch failed, nothing is loaded: no banner, no rewarded video, no interstitial.
//
// The networks answer on their own threads; every answer is queued to the main thread (pumped in this
// object's Update) before it touches a flag or a screen.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "platform/ads/AdNetwork.h"
#include "services/ads/AdNetworkCodes.h"
#include "services/ads/IAdsListener.h"
#include "services/ads/IRewardedReceiver.h"

namespace platform::http {
class HttpClient;
}

namespace HyperCasual::Ads {

class AdsGoogleAdmobController;
class AppLovin;
class AdView;
class InterstitialAd;
class RewardedVideoAd;
class TestAdPresenter;

class GameAds : public engine::MonoBehaviour, public IAdsListener {
  public:
    static constexpr const char* kObjectName = "GameAds";

    GameAds();
    // A copy starts with nothing loaded and no purpose pending.
    GameAds(const GameAds& other);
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
    // The garage sets the purpose itself and then asks for the video.
    void SetPendingKind(RewardedKind kind) { _type = kind; }
    void ShowRewardedVideo();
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

    // The screenshot share, the store page of "Rate_String" and the support mail.
    void ShareFriend();
    void Rate();
    void Contact();
    void DestroyAllAds();

    // Raised when a banner is shown, and when one failed to load.
    static inline engine::Event<> OnBannerShow;
    static inline engine::Event<> OnBannerHide;

    // The Applovin SDK's event texts.
    void onAppLovinEventReceived(const std::string& ev);

    // Whether the networks were set up in this launch (after a successful settings fetch).
    bool networksReady() const { return networksReady_; }
    const std::vector<int>& rewardedOrder() const { return _sortRewared; }
    const std::vector<int>& interstitialOrder() const { return _sortInterstitial; }
    int rewardedCursor() const { return sortAd; }
    int interstitialCursor() const { return _sortAdInter; }
    bool fanInterstitialLoaded() const { return isLoaded; }
    // The network a code of the orders would use right now; for the logs and the tests.
    platform::ads::AdNetwork* Network(AdNetworkTag tag) const;

    // The public address the connectivity check asks (by default the settings server's own).
    static void SetConnectivityAddress(std::string url);
    // Exact-frame runs: the settings fetch and the connectivity check are waited for (within their
    // time-outs) and the networks answer on the game's clock, so a seeded run sees its ads at the same
    // frames every time.
    static void SetLockstep(bool on);

    // IAdsListener, the Admob wrapper's reports.
    void OnWatchEndRewardedAds() override;
    void OnRewardedAdsLoaded() override;
    void HandleRewardBasedVideoClosed() override;
    void OnGoogleAdmodBannerLoad() override;
    void OnGoogleAdmodBannerLoadFail() override;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Main thread only: the networks' callbacks are queued here before they reach the screens. The
    // pending purpose goes back to None, and a purpose with no receiver pays nothing.
    void DispatchReward();
    void DispatchClose();

    bool _rewardLoadedAdmob = false;
    bool _rewardedLoadedApplovin = false;
    bool isLoaderFANRewarded = false;
    bool isLoaded = false;
    RewardedKind _type = RewardedKind::None;

  private:
    void StartSettingsRequest();
    void InitGameAds();
    void LoadBanner();
    void LoadFanBanner();
    void LoadFanInterstitial();
    void LoadFanRewarded();
    void ShowInterstital();
    bool ShowRewardedOf(int code);
    bool ShowAdmobOrApplovinRewarded();
    void RequestUIThread();
    void OnCloseVideo();
    void Route(AdNetworkTag tag, const platform::ads::AdEvent& event);
    void WaitWhile(const bool& pending);
    void Listen(AdNetworkTag tag, platform::ads::AdNetwork& network);

    std::unique_ptr<platform::http::HttpClient> http_;
    std::unique_ptr<platform::ads::AdNetwork> admobNetwork_, applovinNetwork_, fanNetwork_;
    std::unique_ptr<AdsGoogleAdmobController> _adsGoogleAdmobController;
    std::unique_ptr<AppLovin> applovin_;
    std::unique_ptr<AdView> adView;
    std::unique_ptr<InterstitialAd> interstitialAd;
    std::unique_ptr<RewardedVideoAd> rewardedVideoAd;
    std::vector<int> _sortRewared, _sortInterstitial;
    int sortAd = 0;
    int _sortAdInter = 0;
    bool networksReady_ = false;
    bool settingsPending_ = false;
    static inline bool lockstep = false;
    // Whether the Applovin video on screen paid out; its close then rewards, else it only closes.
    bool applovinRewardApproved_ = false;
    // Answers queued for this object after it is gone must not touch it.
    std::shared_ptr<GameAds*> self_;

    static inline engine::Ref<GameAds> instance;
    static inline std::map<RewardedKind, IRewardedReceiver*> receivers;
};

}  // namespace HyperCasual::Ads
