/*
 * Draws labelled test ads from engine UI objects and reports how each one ended. Create makes the
 * canvas, and Awake takes the live slot, builds the hidden parts and registers the presenter with
 * the ad platform. Present stores the caller's callback and shows the screen, Update advances the
 * count-down, and every ending goes through Finish. A non-empty done_ is what marks an ad as
 * running, so Finish empties it before calling out. The banner is independent of this and belongs
 * to the network tag that last showed it.
 */
#include "services/ads/TestAdPresenter.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/ads/BannerBackground.h"
#include "ui/localization/LanguageTranslater.h"

namespace HyperCasual::Ads {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Orvik::LanguageTranslater;
using platform::ads::AdFormat;

namespace {

// The presenter in charge. Awake sets it, and only that same object clears it, in OnDestroy.
TestAdPresenter* live = nullptr;

GameObject* Child(const std::string& name, engine::Transform* parent) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent, false);
    RectTransform::Of(go);
    return go;
}

// Images ignore touches unless the caller asks otherwise, so decoration does not get in the way of
// the controls.
engine::Image* Fill(GameObject* go, Color color, bool takesTouches = false) {
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = takesTouches;
    return image;
}

engine::Text* Words(GameObject* go, const std::string& text, float size, Color color,
                    TextAnchor anchor = TextAnchor::MiddleCenter) {
    auto* t = go->AddComponent<engine::Text>();
    t->SetText(text);
    t->SetFont(LanguageTranslater::CurrentFont());
    t->SetFontSize(size);
    t->SetAlignment(anchor);
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// Each network's ads in its own colour, so a screenshot tells them apart at a glance.
Color NetworkColor(const std::string& tag) {
    if (tag == "Admob") return Color::Hex(0x43A047);
    if (tag == "Applovin") return Color::Hex(0x039BE5);
    if (tag == "FAN") return Color::Hex(0x3949AB);
    // Any other tag gets the same grey that Build first paints the card with.
    return Color::Hex(0x757575);
}

}  // namespace

TestAdPresenter* TestAdPresenter::Create() {
    // A repeated call returns the presenter in charge instead of stacking a second canvas.
    if (live) return live;
    GameObject* root = GameObject::Create(kObjectName);
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0;
    // Above every panel and the screen fade: an ad covers the game.
    canvas->sortingOrder = 1000;
    // Added last, so the canvas is already set up when Awake builds the parts under it.
    return root->AddComponent<TestAdPresenter>();
}

void TestAdPresenter::Awake() {
    // A duplicate removes itself before it touches live or the registration, so the first
    // presenter stays in charge.
    if (live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    live = this;
    engine::DontDestroyOnLoad(gameObject());
    Build();
    // Registered only after Build, so a request coming through the platform finds the screen and
    // its texts in place.
    platform::ads::SetAdPresenter(this);
}

void TestAdPresenter::OnDestroy() {
    // A duplicate leaves here, so its removal does not unhook the presenter in charge.
    if (live != this) return;
    live = nullptr;
    // Unhooked before the callback below runs, so a caller that reacts by asking for another ad is
    // not sent back to this object.
    platform::ads::SetAdPresenter(nullptr);
    // A network waiting for this ad hears that it was closed, unwatched.
    if (done_) Finish(false);
}

// Runs once, from Awake. The parts are made back to front: the backdrop, the banner strip, then
// the full screen that covers both. The backdrop, the strip and the screen each end up inactive
// until something is shown.
void TestAdPresenter::Build() {
    engine::Transform* root = transform();

    // Behind the banner, a little taller, so the strip reads as part of the screen's frame.
    GameObject* backdrop = Child("BannerBackground", root);
    auto* backdropRect = RectTransform::Of(backdrop);
    backdropRect->SetAnchors({0, 0}, {1, 0});
    backdropRect->SetPivot({0.5f, 0});
    // Shares its bottom edge with the 150-high banner, so 20 units of it show above the strip. The
    // anchors span the full width, and the 0 adds nothing to that.
    backdropRect->SetSizeDelta({0, 170});
    backdropRect->SetAnchoredPosition({0, 0});
    Fill(backdrop, Color::Hex(0x263238));
    backdrop->AddComponent<BannerBackground>();
    backdrop->SetActive(false);

    banner_ = Child(kBannerName, root);
    auto* bannerRect = RectTransform::Of(banner_);
    bannerRect->SetAnchors({0, 0}, {1, 0});
    bannerRect->SetPivot({0.5f, 0});
    bannerRect->SetSizeDelta({0, 150});
    bannerRect->SetAnchoredPosition({0, 0});
    Fill(banner_, Color::Hex(0xFAFAFA), true);
    GameObject* bannerTag = Child("Tag", banner_->transform());
    RectTransform::Of(bannerTag)->Place({0, 0.5f}, {24, 0}, {190, 96});
    Fill(bannerTag, Color::Hex(0xFFD54F));
    // Keyed texts are created empty; SpeakLanguage, at the end of Build and again at each showing,
    // fills them in.
    Keyed(Words(Child("Label", bannerTag->transform()), "", 34, Color::Hex(0x212121)), "ads.testad");
    RectTransform::Of(bannerTag->transform()->GetChild(0)->gameObject())->Stretch();
    GameObject* bannerWords = Child("Words", banner_->transform());
    RectTransform::Of(bannerWords)->Place({0, 0.5f}, {240, 0}, {800, 120});
    bannerText_ = Words(bannerWords, "", 40, Color::Hex(0x263238), TextAnchor::MiddleLeft);
    banner_->SetActive(false);

    screen_ = Child("TestAdScreen", root);
    RectTransform::Of(screen_)->Stretch();
    // Takes every touch: nothing of the game under an ad can be tapped.
    Fill(screen_, Color(0.05f, 0.06f, 0.1f, 0.97f), true);

    GameObject* label = Child("TestAdLabel", screen_->transform());
    RectTransform::Of(label)->Place({0.5f, 1}, {0, -150}, {420, 110});
    Fill(label, Color::Hex(0xFFD54F));
    GameObject* labelWords = Child("Words", label->transform());
    RectTransform::Of(labelWords)->Stretch();
    Keyed(Words(labelWords, "", 64, Color::Hex(0x212121)), "ads.testad");

    card_ = Child("TestAdCard", screen_->transform());
    RectTransform::Of(card_)->Place({0.5f, 0.5f}, {0, 60}, {900, 1000});
    Fill(card_, Color::Hex(0x757575));
    GameObject* tag = Child("Network", card_->transform());
    RectTransform::Of(tag)->Place({0.5f, 1}, {0, -170}, {860, 160});
    tagText_ = Words(tag, "", 120, Color::white());
    GameObject* format = Child("Format", card_->transform());
    RectTransform::Of(format)->Place({0.5f, 1}, {0, -330}, {860, 100});
    formatText_ = Words(format, "", 60, Color(1, 1, 1, 0.9f));
    GameObject* note = Child("Note", card_->transform());
    RectTransform::Of(note)->Place({0.5f, 0.5f}, {0, -40}, {820, 200});
    auto* noteText = Keyed(Words(note, "", 44, Color(1, 1, 1, 0.85f)), "ads.note");
    noteText->SetWrap(true);

    GameObject* learn = Child(kLearnMoreName, card_->transform());
    RectTransform::Of(learn)->Place({0.5f, 0}, {0, 90}, {520, 130});
    auto* learnImage = Fill(learn, Color::Hex(0xFFFFFF), true);
    GameObject* learnWords = Child("Words", learn->transform());
    RectTransform::Of(learnWords)->Stretch();
    Keyed(Words(learnWords, "", 56, Color::Hex(0x263238)), "ads.learnmore");
    auto* learnButton = learn->AddComponent<engine::Button>();
    learnButton->targetGraphic = learnImage;
    // A click doesn't end the ad. It only sets a flag, which reaches the caller with the outcome
    // when the ad closes.
    learnButton->onClick += [this] { Click(); };

    GameObject* count = Child("TestAdCountdown", screen_->transform());
    RectTransform::Of(count)->Place({0.5f, 0}, {0, 200}, {1000, 120});
    countText_ = Words(count, "", 64, Color::white());

    closeButton_ = Child(kCloseName, screen_->transform());
    RectTransform::Of(closeButton_)->Place({1, 1}, {-40, -120}, {140, 140});
    auto* closeImage = Fill(closeButton_, Color(1, 1, 1, 0.18f), true);
    GameObject* cross = Child("Words", closeButton_->transform());
    RectTransform::Of(cross)->Stretch();
    Words(cross, "×", 110, Color::white());
    auto* closeControl = closeButton_->AddComponent<engine::Button>();
    closeControl->targetGraphic = closeImage;
    closeControl->onClick += [this] { Close(); };

    screen_->SetActive(false);
    SpeakLanguage();
}

// Remembers the text with its key for SpeakLanguage and hands the same pointer back, so that the
// call can wrap Words.
engine::Text* TestAdPresenter::Keyed(engine::Text* text, const char* key) {
    keyed_.push_back({engine::Ref<engine::Text>(text), key});
    return text;
}

// The player may have changed the language since the last ad: every text follows it.
void TestAdPresenter::SpeakLanguage() {
    const engine::Font* font = LanguageTranslater::CurrentFont();
    for (auto& [text, key] : keyed_)
        if (engine::Text* t = text.get()) {
            t->SetText(LanguageTranslater::Loc(key));
            t->SetFont(font);
        }
    // These four carry run-time values instead of a fixed key, so only their font is changed here;
    // Present, Refresh and ShowBanner set their words.
    for (engine::Text* t : {tagText_.get(), formatText_.get(), countText_.get(), bannerText_.get()})
        if (t) t->SetFont(font);
}

void TestAdPresenter::Present(const platform::ads::AdShowing& showing,
                              std::function<void(platform::ads::AdOutcome)> done) {
    // One ad at a time: a second request while one is on screen closes it unwatched.
    if (done_) Finish(false);
    // Replaced only after the previous ad has been reported, so that its outcome still carries its
    // own clicked_ flag.
    showing_ = showing;
    done_ = std::move(done);
    elapsed_ = 0.0f;
    clicked_ = false;
    // Without a screen the ad still counts as running: Update keeps adding time, and Close or the
    // headless ending still reports it.
    if (!screen_) return;
    SpeakLanguage();
    tagText_->SetText(showing.networkTag);
    formatText_->SetText(
        LanguageTranslater::Loc(showing.format == AdFormat::Rewarded ? "ads.rewarded" : "ads.interstitial"));
    card_->GetComponent<engine::Image>()->color = NetworkColor(showing.networkTag);
    screen_->SetActive(true);
    // Draws the count and the close control at once, so the values of the previous ad don't show
    // until the next Update.
    Refresh();
}

// Rounds the remaining time up, so the count reaches 0 only when the ad has really run out. For a
// 15 s ad, 4.2 s in, left is 10.8 and the text says 11. At 15 s a rewarded ad switches to the
// earned text and an interstitial clears its line.
void TestAdPresenter::Refresh() {
    const float left = showing_.seconds - elapsed_;
    const int shown = static_cast<int>(std::ceil(std::max(0.0f, left)));
    const std::string seconds = std::to_string(shown);
    if (showing_.format == AdFormat::Rewarded)
        countText_->SetText(left > 0 ? LanguageTranslater::Loc("ads.rewardin", {seconds})
                                     : LanguageTranslater::Loc("ads.rewardearned"));
    else
        countText_->SetText(left > 0 ? LanguageTranslater::Loc("ads.endsin", {seconds}) : "");
    // With closeAfter at 5 in a 15 s ad, the control is hidden at 4.9 s and shown from 5 s on.
    closeButton_->SetActive(elapsed_ >= showing_.closeAfter || left <= 0);
}

void TestAdPresenter::Update() {
    // Time counts only while an ad is running, so elapsed_ stands still between ads.
    if (!done_) return;
    elapsed_ += engine::Time::unscaledDeltaTime();
    if (screen_) Refresh();
    if (elapsed_ >= showing_.seconds && engine::Application::isHeadless()) Finish(true);
}

void TestAdPresenter::Close() {
    // Checked here as well as in Refresh, because Close is public and can be called without the
    // button. In a 15 s ad with closeAfter at 5, a call at 4 s is ignored, one at 9 s reports
    // unwatched and one at 15 s reports watched.
    if (!done_ || elapsed_ < showing_.closeAfter) return;
    Finish(elapsed_ >= showing_.seconds);
}

// The single way an ad ends. The order matters, because the callback may call Present for the next
// ad: done_ must be empty by then, or Present would take the finished ad for a running one, and
// the screen must be hidden first, or the new ad would be hidden after it was shown.
void TestAdPresenter::Finish(bool watched) {
    auto done = std::move(done_);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    done_ = nullptr;
    if (screen_) screen_->SetActive(false);
    if (done) done(platform::ads::AdOutcome{watched, clicked_});
}

void TestAdPresenter::ShowBanner(const std::string& networkTag, const std::string& /*placement*/) {
    // The latest caller takes the strip over from any other network without a HideBanner in
    // between.
    bannerNetwork_ = networkTag;
    if (!banner_) return;
    SpeakLanguage();
    bannerText_->SetText(LanguageTranslater::Loc("ads.testbanner", {networkTag}));
    banner_->SetActive(true);
}

void TestAdPresenter::HideBanner(const std::string& networkTag) {
    // Only the network that holds the strip can hide it. If Admob has taken over from FAN, a late
    // HideBanner("FAN") changes nothing.
    if (bannerNetwork_ != networkTag) return;
    bannerNetwork_.clear();
    if (banner_) banner_->SetActive(false);
}

}  // namespace HyperCasual::Ads
