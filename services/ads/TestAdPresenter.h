#pragma once
// How the test networks' ads look: a full-screen, clearly labelled test advertisement with the network's
// tag, a count-down and a close control that appears after a while, as a real SDK's does; and the banner
// strip at the bottom of the screen. It lives on its own canvas above the game's and survives scene loads.
//
// The count-down runs on the unscaled clock, so a paused or slowed game does not stretch an ad. Headless,
// where nobody can tap, an ad closes itself when it has run to its end (watched).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/ads/AdNetwork.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace HyperCasual::Ads {

class TestAdPresenter : public engine::MonoBehaviour, public platform::ads::AdPresenter {
  public:
    static constexpr const char* kObjectName = "TestAds";
    static constexpr const char* kCloseName = "TestAdClose";
    static constexpr const char* kLearnMoreName = "TestAdLearnMore";
    static constexpr const char* kBannerName = "TestAdBanner";

    // Makes the canvas and its parts (kept across scene loads) and installs it for every network.
    static TestAdPresenter* Create();

    void Present(const platform::ads::AdShowing& showing,
                 std::function<void(platform::ads::AdOutcome)> done) override;
    void ShowBanner(const std::string& networkTag, const std::string& placement) override;
    void HideBanner(const std::string& networkTag) override;

    bool isShowing() const { return static_cast<bool>(done_); }
    const platform::ads::AdShowing& showing() const { return showing_; }
    // Seconds the ad on screen has run.
    float elapsed() const { return elapsed_; }
    // The ad on screen still counts down to its end.
    bool counting() const { return isShowing() && elapsed_ < showing_.seconds; }
    // The viewer's close control: before the end of a rewarded video it pays nothing.
    void Close();
    void Click() { clicked_ = true; }
    const std::string& bannerNetwork() const { return bannerNetwork_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void Refresh();
    void Finish(bool watched);
    engine::Text* Keyed(engine::Text* text, const char* key);
    void SpeakLanguage();

    engine::Ref<engine::GameObject> screen_, closeButton_, banner_;
    engine::Ref<engine::Text> tagText_, formatText_, countText_, bannerText_;
    engine::Ref<engine::GameObject> card_;
    platform::ads::AdShowing showing_;
    std::function<void(platform::ads::AdOutcome)> done_;
    float elapsed_ = 0.0f;
    bool clicked_ = false;
    std::string bannerNetwork_;
    // The fixed words, by their key in the text tables.
    std::vector<std::pair<engine::Ref<engine::Text>, std::string>> keyed_;
};

}  // namespace HyperCasual::Ads
