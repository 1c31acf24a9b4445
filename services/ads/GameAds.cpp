/*
 * Brings the ad networks up after a settings fetch and runs the traffic in both directions. Awake
 * claims the single instance and sends the request; a successful answer leads to InitGameAds,
 * which builds the networks, their wrappers and the first loads. Network events go from Listen
 * through MainThreadDispatcher to Route and on to a wrapper, whose callbacks set the loaded flags.
 * Show requests step through two rotating orders of network codes, and a rewarded result returns
 * through the same queue to the receiver registered for the pending purpose. Update has to keep
 * running, because it pumps both the HTTP client and the queue.
 */
#include "services/ads/GameAds.h"

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "platform/device/AddressOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/http/UrlEncoding.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/settings/SettingsService.h"
#include "services/ads/AdSettings.h"
#include "services/ads/AdsGoogleAdmobController.h"
#include "services/ads/AppLovin.h"
#include "services/ads/FanAds.h"
#include "services/ads/MainThreadDispatcher.h"
#include "services/ads/Publisher.h"
#include "services/ads/TestAdPresenter.h"

namespace HyperCasual::Ads {

using engine::PlayerPrefs;
using engine::Debug::Log;
using platform::ads::AdEvent;
using platform::ads::AdFormat;
using platform::ads::AdNetwork;

namespace {

// The ad layer's own draws: they happen when the network answers, at no fixed frame, so taking them from
// the engine's seeded random would change the courses of a seeded run.
std::mt19937& AdGenerator() {
    // One generator serves every draw, so the reseed in SetLockstep reaches all of them.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}
int AdDraw(int lowInclusive, int highExclusive) {
    // The distribution includes both ends, hence the minus one: AdDraw(0, 100) gives 0 to 99. The
    // upper bound must be greater than the lower one.
    return std::uniform_int_distribution<int>(lowInclusive, highExclusive - 1)(AdGenerator());
}

// An empty string means no override; MainAds_ShowInterstitial then looks for an address elsewhere.
std::string& ConnectivityOverride() {
    static std::string url;
    return url;
}

// The settings document may tune each test network ("SimulatedAds_FAN": "fill=80,loadMs=600"); the
// environment then has the last word, so tests and tools can force fills and failures.
void ConfigureNetwork(AdNetwork& network) {
    platform::ads::NetworkBehaviour b = network.behaviour();
    // The stored key carries a type suffix: for the tag FAN it is "SimulatedAds_FAN_String", while
    // the warning below uses the name without it.
    const std::string text = PlayerPrefs::GetString("SimulatedAds_" + network.tag() + "_String", "");
    if (!text.empty()) {
        std::string error;
        // The parser starts from the current behaviour, and its result is used even when it also
        // reports an error; the error only leads to a warning.
        b = platform::ads::ParseBehaviour(text, b, &error);
        if (!error.empty())
            engine::Debug::LogWarning("SimulatedAds_" + network.tag() + " in the ad settings: " + error);
    }
    network.SetBehaviour(platform::ads::BehaviourFromEnvironment(network.tag(), b));
}

}  // namespace

// Call it before the networks are set up: InitGameAds hands the flag to each network once, when it
// creates them. A later change only affects the waiting and clock steps of this class. Switching
// it off leaves the generator as it is.
void GameAds::SetLockstep(bool on) {
    lockstep = on;
    // The same draws on every run, too.
    if (on) AdGenerator().seed(0x5eed);
}

GameAds::GameAds() = default;
// Only the two bases are copied. Everything else takes its default, so the copy owns no networks
// or ad objects, and self_ stays empty until its own Awake.
GameAds::GameAds(const GameAds& other) : engine::MonoBehaviour(other), IAdsListener(other) {}

GameAds::~GameAds() {
    // Lambdas still queued may hold the shared pointer for a moment; the null inside tells them
    // that the object is gone.
    if (self_) *self_ = nullptr;
    if (instance.get() == this) instance = nullptr;
    // The ad objects go before the networks they live on.
    adView.reset();
    interstitialAd.reset();
    rewardedVideoAd.reset();
    _adsGoogleAdmobController.reset();
    applovin_.reset();
}

GameAds* GameAds::Instance() {
    return instance.get();
}

void GameAds::SetConnectivityAddress(std::string url) {
    ConnectivityOverride() = std::move(url);
}

void GameAds::Awake() {
    // A duplicate returns before it gets self_ or an HTTP client, so it sends no request. Update
    // and OnDestroy test both pointers for that reason.
    if (GameAds* live = instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    // Has to exist before StartSettingsRequest, whose callback keeps a weak pointer to it.
    self_ = std::make_shared<GameAds*>(this);
    TestAdPresenter::Create();
    AdSettings::StartUp();
    StartSettingsRequest();
}

void GameAds::OnDestroy() {
    if (self_) *self_ = nullptr;
    // A duplicate removed by Awake stops here and leaves the live instance registered.
    if (instance.get() != this) return;
    instance = nullptr;
    adView.reset();
    interstitialAd.reset();
    Log("AdViewTest was destroyed!");
}

// The flag comes by reference because the callback that clears it runs inside Pump, in this very
// loop. A copy would keep its first value, and the loop would go on until no request was
// outstanding.
void GameAds::WaitWhile(const bool& pending) {
    // Bounded by the client's own time-outs: every request ends, answered or failed.
    while (pending && http_ && http_->outstanding() > 0) {
        http_->Pump();
        if (pending) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void GameAds::Update() {
    // In lockstep the settings are awaited first, since their callback creates the networks. Then
    // the clocks move to this frame's time, ahead of the dispatcher's pump, so events queued by
    // that step are delivered in the same Update.
    if (lockstep) {
        WaitWhile(settingsPending_);
        for (AdNetwork* n : {admobNetwork_.get(), applovinNetwork_.get(), fanNetwork_.get()})
            if (n) n->AdvanceTo(engine::Time::unscaledTime());
    }
    // Comes before the dispatcher, so anything an HTTP callback enqueues still runs in this frame.
    if (http_) http_->Pump();
    MainThreadDispatcher::Pump();
}

void GameAds::StartSettingsRequest() {
    http_ = std::make_unique<platform::http::HttpClient>(platform::http::HttpOptions{3000, 8000, 1 << 20});
    std::weak_ptr<GameAds*> self = self_;
    // Raised before the request goes out, so a callback that ran inside the call would not have
    // its false overwritten.
    settingsPending_ = true;
    AdSettings::Request(*http_, platform::settings::SettingsService::CurrentUrl(), [self](bool applied) {
        auto alive = self.lock();
        // Two tests for two cases: the lock fails once the object is deleted, and the inner
        // pointer is null after OnDestroy while the object still exists.
        if (!alive || !*alive) return;
        (*alive)->settingsPending_ = false;
        // A failed fetch ends the waiting too, but networksReady_ stays false and the show methods
        // keep returning early.
        if (applied) (*alive)->InitGameAds();
    });
}

// The listener itself only copies the event into the queue, since the reference may not outlive
// the call. Whether the object still lives is tested inside the queued action, at the time of
// delivery.
void GameAds::Listen(AdNetworkTag tag, AdNetwork& network) {
    std::weak_ptr<GameAds*> self = self_;
    network.SetListener([self, tag](const AdEvent& e) {
        MainThreadDispatcher::Enqueue([self, tag, e] {
            auto alive = self.lock();
            if (alive && *alive) (*alive)->Route(tag, e);
        });
    });
}

void GameAds::Route(AdNetworkTag tag, const AdEvent& e) {
    switch (tag) {
        case AdNetworkTag::Admob:
            if (_adsGoogleAdmobController) _adsGoogleAdmobController->HandleEvent(e);
            return;
        case AdNetworkTag::Applovin:
            if (applovin_) applovin_->HandleEvent(e);
            return;
        case AdNetworkTag::FAN: {
            // The casts give the three pointer types a common one for the conditional. A format
            // that is neither banner nor interstitial goes to the rewarded video.
            FanAd* ad = e.format == AdFormat::Banner         ? static_cast<FanAd*>(adView.get())
                        : e.format == AdFormat::Interstitial ? static_cast<FanAd*>(interstitialAd.get())
                                                             : static_cast<FanAd*>(rewardedVideoAd.get());
            // An answer for an ad object already disposed is dropped.
            if (ad) ad->HandleEvent(e);
            return;
        }
        case AdNetworkTag::None:
            return;
    }
}

// Gives null for None, and for every tag until InitGameAds has created the networks.
AdNetwork* GameAds::Network(AdNetworkTag tag) const {
    switch (tag) {
        case AdNetworkTag::Admob:
            return admobNetwork_.get();
        case AdNetworkTag::Applovin:
            return applovinNetwork_.get();
        case AdNetworkTag::FAN:
            return fanNetwork_.get();
        case AdNetworkTag::None:
            return nullptr;
    }
    return nullptr;
}

// The order matters: each network is configured and has its listener before the first load is
// asked of it, so no answer arrives unheard. Needs self_, which Listen and the FAN loaders
// capture.
void GameAds::InitGameAds() {
    // A second call would replace networks that the wrappers refer to, and lose the loaded ads.
    if (networksReady_) return;
    admobNetwork_ = platform::ads::CreateAdmobTestNetwork();
    applovinNetwork_ = platform::ads::CreateApplovinTestNetwork();
    fanNetwork_ = platform::ads::CreateFanTestNetwork();
    for (AdNetwork* n : {admobNetwork_.get(), applovinNetwork_.get(), fanNetwork_.get()}) {
        ConfigureNetwork(*n);
        n->SetLockstep(lockstep);
        // The network's clock starts where the game's is, so its delays count from now.
        if (lockstep) n->AdvanceTo(engine::Time::unscaledTime());
    }
    Listen(AdNetworkTag::Admob, *admobNetwork_);
    Listen(AdNetworkTag::Applovin, *applovinNetwork_);
    Listen(AdNetworkTag::FAN, *fanNetwork_);

    applovin_ = std::make_unique<AppLovin>(*applovinNetwork_);
    applovin_->InitializeSdk();

    _sortInterstitial = AdSettings::ParseSort(PlayerPrefs::GetString("InterstitialSort_String", ""));
    _sortRewared = AdSettings::ParseSort(PlayerPrefs::GetString("RewardedSort_String", ""));
    if (_sortInterstitial.empty())
        engine::Debug::LogWarning("InterstitialSort is empty or not a list of numbers: no interstitials");
    if (_sortRewared.empty())
        engine::Debug::LogWarning("RewardedSort is empty or not a list of numbers: no rewarded videos");
    // The cursors index the orders just parsed, so they restart with them; an old position could
    // lie past the end of a shorter list.
    sortAd = 0;
    _sortAdInter = 0;

    applovin_->SetSdkKey(PlayerPrefs::GetString("ApplovinId_String", AdSettings::kApplovinDefaultKey));
    // Set ahead of the two loads below so that their answers find it. The bare this is enough here
    // because applovin_ belongs to this object.
    applovin_->SetUnityAdListener(kObjectName,
                                  [this](const std::string& text) { onAppLovinEventReceived(text); });
    applovin_->LoadIncentInterstitial();
    applovin_->PreloadInterstitial();

    LoadFanInterstitial();
    LoadFanRewarded();

    _adsGoogleAdmobController = std::make_unique<AdsGoogleAdmobController>(*admobNetwork_);
    // As with Applovin, the listener comes before the requests whose results it receives.
    _adsGoogleAdmobController->SetListener(this);
    _adsGoogleAdmobController->OnRequestAdRewardedGoogleAdmob();
    _adsGoogleAdmobController->OnRequestAdInterstitialGoogleAdmob();

    // From here on the show methods pass their first test. They use the Applovin and Admob
    // wrappers without null checks, so both must exist before this line.
    networksReady_ = true;
    LoadBanner();
}

void GameAds::LoadFanInterstitial() {
    interstitialAd = std::make_unique<InterstitialAd>(
        *fanNetwork_, PlayerPrefs::GetString("FAN_InterstitialId_String", ""));
    // A new ad object starts unloaded; only its own AdDidLoad raises the flag again.
    isLoaded = false;
    std::weak_ptr<GameAds*> self = self_;
    interstitialAd->AdDidLoad = [this] {
        isLoaded = true;
        Log("Interstitial ad loaded.");
    };
    // The flag stays false after a failure, so ShowInterstital turns to Admob when the order names
    // FAN.
    interstitialAd->AdDidFailWithError = [](const std::string& error) {
        Log("Interstitial ad failed to load with error: " + error);
    };
    interstitialAd->AdWillLogImpression = [] { Log("Interstitial ad logged impression."); };
    interstitialAd->AdDidClick = [] { Log("Interstitial ad clicked."); };
    // The ad object cannot replace itself inside its own callback: the next one is made a moment later.
    interstitialAd->AdDidClose = [self] {
        MainThreadDispatcher::Enqueue([self] {
            auto alive = self.lock();
            if (alive && *alive) (*alive)->LoadFanInterstitial();
        });
    };
    interstitialAd->LoadAd();
}

void GameAds::LoadFanRewarded() {
    rewardedVideoAd =
        std::make_unique<RewardedVideoAd>(*fanNetwork_, PlayerPrefs::GetString("FAN_RewardedId_String", ""));
    // ShowRewardedVideo and GetReloadedRewarded go by this flag, so it must drop as soon as the
    // old ad object is replaced.
    isLoaderFANRewarded = false;
    std::weak_ptr<GameAds*> self = self_;
    rewardedVideoAd->AdDidLoad = [this] {
        isLoaderFANRewarded = true;
        Log("RewardedVideo ad loaded.");
    };
    rewardedVideoAd->AdDidFailWithError = [](const std::string& error) {
        Log("RewardedVideo ad failed to load with error: " + error);
    };
    rewardedVideoAd->AdWillLogImpression = [] { Log("RewardedVideo ad logged impression."); };
    rewardedVideoAd->AdDidClick = [] { Log("RewardedVideo ad clicked."); };
    rewardedVideoAd->AdDidClose = [this, self] {
        Log("Rewarded video ad did close.");
        // Only a video seen to its end pays; one closed early gives the requesting screen its close.
        if (rewardedVideoAd->completed())
            RequestUIThread();
        else if (_type != RewardedKind::None)
            OnCloseVideo();
        // Queued after the reward or close above. The queue keeps its order, so the receiver hears
        // the result before this ad object is replaced.
        MainThreadDispatcher::Enqueue([self] {
            auto alive = self.lock();
            if (alive && *alive) (*alive)->LoadFanRewarded();
        });
    };
    rewardedVideoAd->LoadAd();
}

void GameAds::LoadBanner() {
    const int category = PlayerPrefs::GetInt("BannerCategory_Int", 0);
    Log("Banner Cate :---->" + std::to_string(category));
    // 1 is FAN, 2 is Admob and 3 draws between them. Any other value, including the default 0,
    // means no banner.
    switch (category) {
        case 1:
            return LoadFanBanner();
        case 2:
            return _adsGoogleAdmobController->OnLoadedBannerGoogleAdmob(1);
        case 3:
            // Draws 0 to 49 choose FAN and 50 to 99 choose Admob, 50 out of 100 each.
            if (AdDraw(0, 100) <= 49)
                LoadFanBanner();
            else
                _adsGoogleAdmobController->OnLoadedBannerGoogleAdmob(1);
            return;
        default:
            return;
    }
}

void GameAds::LoadFanBanner() {
    adView = std::make_unique<AdView>(*fanNetwork_, PlayerPrefs::GetString("FAN_BannerId_String", ""));
    adView->AdDidLoad = [this] {
        Log("Ad view loaded.");
        // Shown as soon as it has loaded, without a separate request. The event is the same one
        // that OnGoogleAdmodBannerLoad raises, so listeners need not know the network.
        adView->Show();
        OnBannerShow.Invoke();
    };
    adView->AdDidFailWithError = [](const std::string& error) {
        Log("Ad view failed to load with error: " + error);
        OnBannerHide.Invoke();
    };
    adView->AdWillLogImpression = [] { Log("Ad view logged impression."); };
    adView->AdDidClick = [] { Log("Ad view clicked."); };
    adView->LoadAd();
}

// Reads only this object's flags, so it may be asked before the networks exist and then answers
// false.
bool GameAds::GetReloadedRewarded() const {
    return _rewardLoadedAdmob || _rewardedLoadedApplovin || isLoaderFANRewarded;
}

void GameAds::Show_RewardedVideo(RewardedKind kind) {
    // Stored before the video starts, because the answer looks up its receiver by this purpose.
    _type = kind;
    ShowRewardedVideo();
}

// The common fallback: Admob first, then Applovin. False means that neither had a video and
// nothing was started.
bool GameAds::ShowAdmobOrApplovinRewarded() {
    if (_rewardLoadedAdmob) {
        _adsGoogleAdmobController->OnShowAdRewardedGoogleAdmob();
        // The loaded video is used up; OnRewardedAdsLoaded sets the flag again for the next one.
        _rewardLoadedAdmob = false;
        return true;
    }
    if (applovin_->IsIncentInterstitialReady()) {
        // Cleared before each Applovin video, so an approval left from an earlier one cannot pay
        // for this one.
        applovinRewardApproved_ = false;
        applovin_->ShowRewardedInterstitial();
        return true;
    }
    return false;
}

// Tries the network the code names, then the shared fallback. A FAN code without a loaded FAN
// video, for example, tries Admob and then Applovin. A code that maps to no network shows nothing.
bool GameAds::ShowRewardedOf(int code) {
    switch (RewardedNetworkOf(code)) {
        case AdNetworkTag::Admob:
            return ShowAdmobOrApplovinRewarded();
        case AdNetworkTag::Applovin:
            if (applovin_->IsIncentInterstitialReady()) {
                applovinRewardApproved_ = false;
                applovin_->ShowRewardedInterstitial();
                return true;
            }
            return ShowAdmobOrApplovinRewarded();
        case AdNetworkTag::FAN:
            if (isLoaderFANRewarded && rewardedVideoAd) {
                rewardedVideoAd->Show();
                isLoaderFANRewarded = false;
                return true;
            }
            return ShowAdmobOrApplovinRewarded();
        default:
            return false;
    }
}

void GameAds::ShowRewardedVideo() {
    if (!networksReady_ || _sortRewared.empty()) {
        Log("ShowRewardedVideo--------------->none: no network is set up");
        return;
    }
    // The index is in range because the order is not empty and the cursor is wrapped by its size
    // below.
    const int code = _sortRewared[static_cast<size_t>(sortAd)];
    Log("ShowRewardedVideo--------------->" + std::to_string(code));
    bool shown = ShowRewardedOf(code);
    // The screen offered a video because one was loaded; the order's fallbacks never reach FAN, so a
    // loaded FAN video is the last resort rather than a tap that does nothing.
    if (!shown && RewardedNetworkOf(code) != AdNetworkTag::None && isLoaderFANRewarded && rewardedVideoAd) {
        rewardedVideoAd->Show();
        isLoaderFANRewarded = false;
        shown = true;
    }
    if (!shown) Log("no rewarded video is loaded for code " + std::to_string(code));
    // Moves on even when nothing was shown, so one network without a video does not hold up the
    // order. With three codes the cursor runs 0, 1, 2, 0.
    sortAd = (sortAd + 1) % static_cast<int>(_sortRewared.size());
}

void GameAds::MainAds_ShowInterstitial() {
    Log("MainAds_ShowInterstitial-------------->");
    if (!networksReady_) return;
    // The first address that is not empty wins: the override, then the publisher's, then the
    // settings server's.
    std::string url = ConnectivityOverride();
    if (url.empty()) url = Publisher::Instance().connectivityCheckUrl;
    if (url.empty()) url = platform::settings::SettingsService::CurrentUrl() + "/";
    std::weak_ptr<GameAds*> self = self_;
    // Shared with the callback, which outside lockstep runs after this method has returned, when a
    // plain local would be gone.
    auto pending = std::make_shared<bool>(true);
    http_->Get(url, {}, [self, pending](const platform::http::HttpResponse& response) {
        *pending = false;
        auto alive = self.lock();
        if (!alive || !*alive) return;
        // Only a network error counts as being offline; the content of the answer is not looked
        // at.
        if (response.networkError) {
            Log("no connection (" + response.error + "): no interstitial");
            return;
        }
        const int playTime = AdSettings::PlayTime();
        Log("PlayTime----->" + std::to_string(playTime));
        const int percent = AdSettings::InterstitialChance(playTime);
        // A chance of 30 passes for draws 0 to 29, so 30 times in 100. 0 never passes and 100
        // always does.
        if (AdDraw(0, 100) < percent) (*alive)->ShowInterstital();
    });
    // Waiting here runs the callback inside this call, so the draw and the ad fall in the frame
    // that asked.
    if (lockstep) WaitWhile(*pending);
}

void GameAds::ShowInterstital() {
    if (!networksReady_ || _sortInterstitial.empty()) return;
    const int code = _sortInterstitial[static_cast<size_t>(_sortAdInter)];
    switch (InterstitialNetworkOf(code)) {
        case AdNetworkTag::Applovin:
            // A rewarded video can stand in for a missing interstitial. With no purpose pending,
            // its HIDDENREWARDED event neither pays nor reports a close.
            if (applovin_->HasPreloadedInterstitial())
                applovin_->ShowInterstitial();
            else if (applovin_->IsIncentInterstitialReady())
                applovin_->ShowRewardedInterstitial();
            else
                _adsGoogleAdmobController->OnShowAdInterstitialGoogleAdmob();
            break;
        case AdNetworkTag::Admob:
            _adsGoogleAdmobController->OnShowAdInterstitialGoogleAdmob();
            break;
        case AdNetworkTag::FAN:
            if (isLoaded && interstitialAd) {
                interstitialAd->Show();
                // The ad object can be shown once; closing it queues LoadFanInterstitial, which
                // makes the next.
                isLoaded = false;
            } else {
                _adsGoogleAdmobController->OnShowAdInterstitialGoogleAdmob();
            }
            break;
        case AdNetworkTag::None:
            break;
    }
    // Every code uses up its turn, even one that maps to no network.
    _sortAdInter = (_sortAdInter + 1) % static_cast<int>(_sortInterstitial.size());
}

// Events are recognised by substring, so the order of the tests counts. "REWARDAPPROVEDINFO" also
// contains "REWARDAPPROVED" and must be tested first; otherwise the shorter test would take it and
// the approval would never be recorded.
void GameAds::onAppLovinEventReceived(const std::string& ev) {
    auto has = [&](const char* text) { return ev.find(text) != std::string::npos; };
    if (has("REWARDAPPROVEDINFO")) {
        Log("REWARDAPPROVEDINFO-------->");
        _rewardedLoadedApplovin = false;
        // Only noted here; the reward is paid when HIDDENREWARDED reports that the video has left
        // the screen.
        applovinRewardApproved_ = true;
    } else if (has("LOADEDREWARDED")) {
        _rewardedLoadedApplovin = true;
    } else if (has("LOADREWARDEDFAILED")) {
        Log("LOADREWARDEDFAILED------->");
    } else if (has("HIDDENINTER")) {
        // The shown interstitial is spent, so the next one is fetched as soon as it is hidden.
        applovin_->PreloadInterstitial();
    } else if (has("REWARDAPPROVED")) {
        Log("REWARDAPPROVED-------->2");
    } else if (has("CLICKED")) {
    } else if (has("HIDDENREWARDED")) {
        applovin_->LoadIncentInterstitial();
        Log("HIDDENREWARDED-------->");
        // Only a video the network approved pays; one closed early gives the screen its close.
        if (_type != RewardedKind::None) {
            if (applovinRewardApproved_)
                RequestUIThread();
            else
                OnCloseVideo();
        }
        applovinRewardApproved_ = false;
    } else if (has("REWARDREJECTED")) {
        Log("REWARDREJECTED-------->2");
        _rewardedLoadedApplovin = false;
    } else if (has("USERCLOSEDEARLY")) {
        Log("USERCLOSEDEARLY-------->2");
    } else if (has("REWARDTIMEOUT")) {
        Log("REWARDTIMEOUT-------->2");
    }
}

// Queues the answer instead of calling the receiver from within an ad callback. When that callback
// already runs inside the dispatcher's pump, the receiver is reached in the next pump.
void GameAds::RequestUIThread() {
    std::weak_ptr<GameAds*> self = self_;
    MainThreadDispatcher::Enqueue([self] {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->DispatchReward();
    });
}

// The counterpart for a close: it only queues, and DispatchClose then calls the receiver's method
// of the same name.
void GameAds::OnCloseVideo() {
    std::weak_ptr<GameAds*> self = self_;
    MainThreadDispatcher::Enqueue([self] {
        auto alive = self.lock();
        if (alive && *alive) (*alive)->DispatchClose();
    });
}

void GameAds::OnWatchEndRewardedAds() {
    RequestUIThread();
}
void GameAds::OnRewardedAdsLoaded() {
    _rewardLoadedAdmob = true;
}
// If OnWatchEndRewardedAds came first, DispatchReward has already cleared the purpose, and this
// close reaches no receiver.
void GameAds::HandleRewardBasedVideoClosed() {
    OnCloseVideo();
}
void GameAds::OnGoogleAdmodBannerLoad() {
    OnBannerShow.Invoke();
}
void GameAds::OnGoogleAdmodBannerLoadFail() {
    OnBannerHide.Invoke();
}

void GameAds::ShareFriend() {
    engine::RenderSystem* render = engine::RenderSystem::Current();
    const std::string path = engine::Application::persistentDataPath() + "/screenshot.png";
    if (!render) {
        engine::Debug::LogWarning("share: no screen to take a picture of");
        return;
    }
    render->RequestScreenshot(path);
    // The lambda takes parameters instead of captures on purpose. A coroutine copies its
    // parameters into its own frame, while captures would live in the temporary lambda, which is
    // gone after this statement.
    StartCoroutine([](engine::RenderSystem* r, std::string file) -> engine::Routine {
        // The picture is only requested above, so its status is read after this frame has ended
        // and another has begun.
        co_await engine::EndOfFrame();
        co_await engine::NextFrame();
        if (r->screenshotStatus() != engine::RenderSystem::ScreenshotStatus::Saved) {
            engine::Debug::LogWarning("share: the screenshot was not saved: " + r->screenshotError());
            co_return;
        }
        // The desktop has no share sheet: the picture and its words are left where the player finds them.
        Log("share \"Pivona\": " + file + " with \"Download and Enjoy This Amazing Game \\n" +
            PlayerPrefs::GetString("Rate_String", "") + "\"");
    }(render, path));
}

void GameAds::Rate() {
    platform::device::AddressOpener::Open(PlayerPrefs::GetString("Rate_String", ""));
}

void GameAds::Contact() {
    platform::device::AddressOpener::Open("mailto:" + Publisher::Instance().supportMail +
                                          "?subject=" + platform::http::PercentEncode("Zandor") + "&body=");
}

// Concerns the banners only: loaded interstitials and rewarded videos stay. The FAN banner object
// is disposed but still held by adView.
void GameAds::DestroyAllAds() {
    if (_adsGoogleAdmobController) _adsGoogleAdmobController->DestroyBanner();
    if (adView) adView->Dispose();
}

// A null receiver removes the registration. None is refused, so an answer without a purpose finds
// nobody. The map does not own the receivers, and being static it outlasts any one GameAds.
void GameAds::ResistReceiver(RewardedKind kind, IRewardedReceiver* receiver) {
    if (kind == RewardedKind::None) return;
    if (receiver)
        receivers[kind] = receiver;
    else
        receivers.erase(kind);
}

void GameAds::RemoveReceiver(IRewardedReceiver* receiver) {
    // One receiver may be registered for several kinds, so the whole map is walked. Erasing
    // returns the next position, because the erased iterator can no longer be advanced.
    for (auto it = receivers.begin(); it != receivers.end();) {
        if (it->second == receiver)
            it = receivers.erase(it);
        else
            ++it;
    }
}

IRewardedReceiver* GameAds::ReceiverOf(RewardedKind kind) {
    const auto it = receivers.find(kind);
    return it == receivers.end() ? nullptr : it->second;
}

void GameAds::DispatchReward() {
    const RewardedKind kind = _type;
    // Cleared before the call, so a receiver that requests another video from its callback keeps
    // the new purpose. A second answer for the same video then finds None.
    _type = RewardedKind::None;
    if (IRewardedReceiver* receiver = ReceiverOf(kind)) receiver->OnWatchEndVideo(kind);
}

void GameAds::DispatchClose() {
    const RewardedKind kind = _type;
    // Also happens for GarageCoin, ahead of the early return, so no purpose stays pending after
    // its close.
    _type = RewardedKind::None;
    // The garage's offer has nothing to undo on a close.
    if (kind == RewardedKind::GarageCoin) return;
    if (IRewardedReceiver* receiver = ReceiverOf(kind)) receiver->OnCloseVideo(kind);
}

}  // namespace HyperCasual::Ads
