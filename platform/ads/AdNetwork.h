#pragma once
// One ad network as the game sees it: the narrow shape every mobile ad SDK shares. Requests go in on the
// main thread; the network answers on its own thread through the listener, as real SDKs do, so whoever
// listens must hand the answers to the main thread before touching the game.
//
// While an ad is on screen the network asks the AdPresenter the program installed to draw it; the
// platform itself draws nothing.

#include <functional>
#include <memory>
#include <string>

namespace platform::ads {

enum class AdFormat { Banner = 0, Interstitial = 1, Rewarded = 2 };
const char* FormatName(AdFormat format);

struct AdEvent {
    enum class Kind { Loaded, FailedToLoad, Opened, Impression, Clicked, Rewarded, Closed };
    Kind kind = Kind::Loaded;
    AdFormat format = AdFormat::Interstitial;
    std::string message;  // the error text of FailedToLoad
};
const char* EventName(AdEvent::Kind kind);

// How a simulated network behaves: fill rate, load time, a hard failure, and how long its ads run.
struct NetworkBehaviour {
    int fillPercent = 100;   // share of loads that find an ad
    int loadMs = 800;        // time from a load request to its answer
    bool fail = false;       // every load fails with a network error
    float adSeconds = 5.0f;  // length of an interstitial or rewarded video
    // When the close control appears; a rewarded video closed before its end pays nothing.
    float closeAfter = 2.0f;
};

// Reads "fill=90,loadMs=300,fail=0,seconds=5,closeAfter=2" on top of `base`. Unknown names or values that
// are not numbers are reported in `error` and leave that field as it was.
NetworkBehaviour ParseBehaviour(const std::string& text, NetworkBehaviour base, std::string* error = nullptr);
// The override for this network from $ZANDOR_SIMULATED_ADS, e.g. "*:loadMs=20;FAN:fill=0" (entries
// apply in order; "*" names every network). Without the variable `base` comes back unchanged.
NetworkBehaviour BehaviourFromEnvironment(const std::string& tag, NetworkBehaviour base);

struct AdShowing {
    std::string networkTag;
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    float seconds = 5.0f;
    float closeAfter = 2.0f;
};
struct AdOutcome {
    bool watchedToEnd = false;
    bool clicked = false;
};

// Draws ads for the networks. Called on the main thread; `done` must be called once, on the main thread,
// when the viewer closed the ad.
class AdPresenter {
  public:
    virtual ~AdPresenter() = default;
    virtual void Present(const AdShowing& showing, std::function<void(AdOutcome)> done) = 0;
    virtual void ShowBanner(const std::string& networkTag, const std::string& placement) = 0;
    virtual void HideBanner(const std::string& networkTag) = 0;
};
// The presenter every network uses; null: ads are answered as closed at once without a reward.
void SetAdPresenter(AdPresenter* presenter);
AdPresenter* CurrentAdPresenter();

class AdNetwork {
  public:
    // Called on the network's own thread.
    using Listener = std::function<void(const AdEvent&)>;

    virtual ~AdNetwork() = default;
    virtual const std::string& tag() const = 0;
    virtual void Initialize(const std::string& appId) = 0;
    virtual void SetListener(Listener listener) = 0;
    virtual void SetBehaviour(const NetworkBehaviour& behaviour) = 0;
    virtual NetworkBehaviour behaviour() const = 0;

    // Starts loading an ad of this format for the placement; a load already under way or an ad already
    // loaded makes this do nothing.
    virtual void Load(AdFormat format, const std::string& placement) = 0;
    virtual bool IsLoaded(AdFormat format) const = 0;
    // Shows the loaded ad (the banner: puts it on screen); false when none is loaded.
    virtual bool Show(AdFormat format) = 0;
    virtual void DestroyBanner() = 0;

    // Lockstep (exact-frame runs): delays count on the clock given to AdvanceTo instead of the wall clock,
    // and AdvanceTo returns only once every answer due by then has been given, so a frame sees the same
    // answers on every run; fills are drawn from a fixed seed. Off by default.
    virtual void SetLockstep(bool /*on*/) {}
    virtual void AdvanceTo(double /*seconds*/) {}
};

// The three test networks, named by the game's tags.
std::unique_ptr<AdNetwork> CreateAdmobTestNetwork();
std::unique_ptr<AdNetwork> CreateApplovinTestNetwork();
std::unique_ptr<AdNetwork> CreateFanTestNetwork();

}  // namespace platform::ads
