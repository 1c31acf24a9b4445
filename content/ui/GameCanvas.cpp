#include "content/ui/GameCanvas.h"

#include <string>

#include "camera/effects/CoinCounterFlight.h"
#include "content/ui/CanvasParts.h"
#include "content/ui/ResultPanels.h"
#include "content/ui/UiArt.h"
#include "course/pool/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/game/GameTransfer.h"
#include "player/input/HoldGauge.h"
#include "player/input/TapAndHoldOperationViewer.h"
#include "services/ads/PublisherWidgets.h"
#include "services/promotion/CrossPromotionAdPlayer.h"
#include "ui/gauges/GaugeBlock.h"
#include "ui/gauges/LevelGauge.h"
#include "ui/localization/LanguageButton.h"
#include "ui/localization/LanguageButtonList.h"
#include "ui/panels/FadeManager.h"
#include "ui/panels/OrvikCanvas.h"
#include "ui/panels/Panel.h"
#include "ui/panels/PanelSwitcher.h"
#include "ui/panels/TitlePanel.h"
#include "ui/parts/ImageParts.h"
#include "ui/sound/SeIcon.h"
#include "ui/sound/SettingIcon.h"
#include "ui/sound/SettingsIconArt.h"
#include "ui/sound/VibrationIcon.h"
#include "ui/texts/CurrentCoinText.h"
#include "ui/tutorial/TutorialTimeStop.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

using namespace canvas;

namespace {

template <class T>
T* Widget(GameObject* go) {
    return go->AddComponent<T>();
}

// A settings icon: its picture takes the taps.
template <class T>
T* SettingsIcon(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos, float size,
                std::shared_ptr<engine::Sprite> sprite) {
    GameObject* go = Placed(name, parent, anchor, pos, {size, size});
    Picture(go, std::move(sprite), Color::white())->raycastTarget = true;
    return Widget<T>(go);
}

// A pill with localised words that takes the taps itself.
engine::Button* WordsButton(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pos,
                            Vector2 size, Color face, const char* english, const char* key, float fontSize) {
    GameObject* go = Placed(name, parent, anchor, pos, size);
    Image* image = PillPicture(go, face, size.y);
    image->raycastTarget = true;
    GameObject* words = Stretched(name + "Label", go->transform());
    Label(words, english, fontSize, TextAnchor::MiddleCenter);
    Localized(words, key);
    auto* button = go->AddComponent<engine::Button>();
    button->targetGraphic = image;
    return button;
}

// The terms of use, a card over the road ahead until the player accepts them: below the promotion and
// clear of the hints and the car.
void BuildTermPanel(Transform* layer) {
    GameObject* strip = Placed(kTermPanelName, layer, {0.5f, 0.5f}, {0, 230}, {1000, 200});
    Image* back = Picture(strip, UiArt::RoundedPanel(), Color(0.05f, 0.08f, 0.2f, 0.6f));
    back->type = Image::Type::Sliced;
    back->border = UiArt::PanelBorder();
    back->raycastTarget = true;  // a tap on the strip does not start the run
    GameObject* words = Placed("TermText", strip->transform(), {0.5f, 1}, {0, -22}, {940, 64});
    Label(words, "By playing you agree to our Terms of Use.", 34, TextAnchor::MiddleCenter);
    Localized(words, "term.text");
    auto* panel = strip->AddComponent<HyperCasual::Ads::TermPanel>();
    engine::Ref<HyperCasual::Ads::TermPanel> ref(panel);
    WordsButton(kTermReadButtonName, strip->transform(), {0.5f, 0}, {-230, 24}, {420, 88},
                Color::Hex(0x90A4AE), "Terms of Use", "term.read", 42)
        ->onClick += [ref] {
        if (ref) ref->Term();
    };
    WordsButton(kTermAcceptButtonName, strip->transform(), {0.5f, 0}, {230, 24}, {420, 88},
                Color::Hex(0x43C96B), "Accept", "term.accept", 46)
        ->onClick += [ref] {
        if (ref) ref->Accept();
    };
}

// The language row inside the settings window: each language named in its own words and font.
Transform* BuildLanguageRow(Transform* window) {
    GameObject* row = Placed("LanguageButtons", window, {0.5f, 1.0f}, {0, -60}, {560, 104});
    auto* list = Widget<Orvik::LanguageButtonList>(row);
    struct Entry {
        Orvik::LangType type;
        const char* name;
        const engine::Font* font;
    };
    const Entry entries[] = {
        {Orvik::LangType::English, "English", engine::Font::Default()},
        {Orvik::LangType::Japanese, "日本語", engine::Font::Japanese()},
        {Orvik::LangType::ChineseSimplified, "简体中文", engine::Font::ChineseSimplified()}};
    for (const Entry& e : entries) {
        // Every entry gets the same position and size, so the buttons start on top of each other;
        // nothing here spreads them out.
        GameObject* button = Placed(std::string("Language") + std::to_string(static_cast<int>(e.type)),
                                    row->transform(), {0.5f, 0.5f}, {0, 0}, {560, 104});
        // Hidden and shown as one: the face, its shadow and the name.
        button->AddComponent<engine::CanvasGroup>();
        // Invisible, but it takes the touches for the whole 560 by 104 area, since the shadow,
        // face and name below it all let them through.
        PillPicture(button, Color::clear(), 104)->raycastTarget = true;
        GameObject* shadow = Stretched("Shadow", button->transform());
        RectTransform::Of(shadow)->SetAnchoredPosition({0, -8});
        PillPicture(shadow, kShadow, 104);
        auto* shadowParts = Widget<Orvik::ImageParts>(shadow);
        GameObject* face = Stretched("Face", button->transform());
        PillPicture(face, Color::white(), 104);
        auto* faceParts = Widget<Orvik::ImageParts>(face);
        GameObject* label = Stretched("Name", face->transform());
        // A plain label without TextParts or a language key: the name and its font stay those of
        // the entry, whichever language is in force.
        Label(label, e.name, 52, TextAnchor::MiddleCenter)->SetFont(e.font);
        auto* b = Widget<Orvik::LanguageButton>(button);
        b->langType = e.type;
        b->buttonImage = faceParts;
        b->shadowImage = shadowParts;
        b->myList = list;
        b->activeColor = Color::Hex(0x4FC3F7);
        b->deactiveColor = Color::Hex(0xB8C2CC);
        list->buttonList.emplace_back(b);
    }
    return row->transform();
}

// Top left of the title: the gear unfolds the sound and vibration switches below it and the language
// row in the title's window.
void BuildSettings(Transform* panel, Orvik::ImageParts* window) {
    GameObject* column = Placed("SettingIcons", panel, {0, 1}, {45, -200}, {110, 110});
    auto* sound = SettingsIcon<Orvik::SeIcon>("SeIcon", column->transform(), {0.5f, 0.5f}, {0, 0}, 110,
                                              Orvik::SettingsIconArt::SoundOn());
    sound->enableState = Orvik::SettingsIconArt::SoundOn();
    sound->disableState = Orvik::SettingsIconArt::SoundOff();
    sound->deactiveColor = Color(1, 1, 1, 0.55f);
    auto* vibration = SettingsIcon<Orvik::VibrationIcon>("VibrationIcon", column->transform(), {0.5f, 0.5f},
                                                         {0, 0}, 110, Orvik::SettingsIconArt::VibrationOn());
    vibration->enableState = Orvik::SettingsIconArt::VibrationOn();
    vibration->disableState = Orvik::SettingsIconArt::VibrationOff();
    vibration->deactiveColor = Color(1, 1, 1, 0.55f);
    // Just big enough for the language row and the privacy policy under it.
    window->ChangeSize({700, 600});
    Transform* languages = BuildLanguageRow(window->transform());
    WordsButton(kPrivacyButtonName, window->transform(), {0.5f, 0}, {0, 55}, {460, 96}, Color::Hex(0x4FC3F7),
                "Privacy policy", "consent.privacy", 44)
        ->gameObject()
        ->AddComponent<HyperCasual::Ads::PrivacyButton>();

    auto* gear = SettingsIcon<Orvik::SettingIcon>("SettingIcon", panel, {0, 1}, {40, -50}, 120,
                                                  Orvik::SettingsIconArt::Gear());
    // Turns about its own centre.
    RectTransform::Of(gear->gameObject())->SetPivot({0.5f, 0.5f});
    RectTransform::Of(gear->gameObject())->SetAnchoredPosition({100, -110});
    gear->iconListParent = column->transform();
    gear->languageParent = languages;
    gear->window = window;
    gear->CollectIcons();
}

// A block of the level gauge: its face over a darker shadow a little lower, with an optional number.
Orvik::GaugeBlock* Block(const std::string& name, Transform* parent, Vector2 anchor, Vector2 pivot,
                         Vector2 size, bool round, bool withNumber) {
    GameObject* block = Placed(name, parent, anchor, {0, 0}, size);
    RectTransform::Of(block)->SetPivot(pivot);
    // Written again once the pivot is final, so that the pivot point itself lies exactly on the
    // anchor.
    RectTransform::Of(block)->SetAnchoredPosition({0, 0});
    auto make = [&](const char* part, Vector2 offset) {
        GameObject* go = Stretched(name + part, block->transform());
        RectTransform::Of(go)->SetAnchoredPosition(offset);
        // The circle is not sliced, so a round block needs equal width and height or it is drawn
        // as an ellipse. The pill keeps its ends at any width from its height up.
        if (round)
            Picture(go, UiArt::Circle(), Color::white());
        else
            PillPicture(go, Color::white(), size.y);
        return Widget<Orvik::ImageParts>(go);
    };
    Orvik::ImageParts* shadow = make("Shadow", {0, -8});
    Orvik::ImageParts* face = make("Face", {0, 0});
    if (withNumber) {
        GameObject* number = Stretched(name + "Number", block->transform());
        Label(number, "1", size.y * 0.5f, TextAnchor::MiddleCenter);
        Widget<Orvik::TextParts>(number);
    }
    // Added after the face, shadow and number, so they are already in place when the block's
    // component is created.
    auto* b = Widget<Orvik::GaugeBlock>(block);
    b->blockImage = face;
    b->shadowImage = shadow;
    return b;
}

// The hold-to-drive hint while the car waits for the first touch: a finger presses (a circle grows under
// it, "Tap & Hold" lit) and lifts ("Release" lit). It takes no touches itself.
void BuildHoldHint(Transform* panel) {
    GameObject* hint = Stretched(kHoldHintName, panel);
    GameObject* circle = Placed("Circle", hint->transform(), {0.5f, 0.36f}, {0, 0}, {240, 240});
    RectTransform::Of(circle)->SetPivot({0.5f, 0.5f});
    RectTransform::Of(circle)->SetAnchoredPosition({0, 45});
    Picture(circle, UiArt::Circle(), Color(1, 1, 1, 0.5f));
    Widget<Orvik::ImageParts>(circle);
    GameObject* finger = Placed("Finger", hint->transform(), {0.5f, 0.36f}, {0, 0}, {200, 200});
    Picture(finger, UiArt::Tap(), Color(1, 1, 1, 0.95f));
    Widget<Orvik::ImageParts>(finger);

    GameObject* hold = Placed("TapAndHoldText", hint->transform(), {0.5f, 0.25f}, {0, 60}, {1000, 120});
    Label(hold, "1. Tap & Hold", 80, TextAnchor::MiddleCenter);
    Localized(hold, "common.operation");
    GameObject* release = Placed("ReleaseText", hint->transform(), {0.5f, 0.25f}, {0, -70}, {1000, 120});
    Label(release, "2. Release", 80, TextAnchor::MiddleCenter);
    Localized(release, "common.operation2");
    Widget<Orvik::TapAndHoldOperationViewer>(hint);
}

void BuildTitlePanel(Transform* switcher) {
    GameObject* panel = Stretched(kTitlePanelName, switcher);

    // Under everything else of the title, so its other controls stay tappable.
    GameObject* start = Stretched(kStartAreaName, panel->transform());
    auto* area = start->AddComponent<Image>();
    area->color = Color(1, 1, 1, 0);
    Widget<Orvik::GameTransfer>(start);

    BuildHoldHint(panel->transform());

    // The publisher's pieces, seen only on the title: another of its games playing by itself at the top
    // right, and the terms of use until they are accepted. Under the settings window when that opens.
    GameObject* publisher = Stretched(kPublisherLayerName, panel->transform());
    publisher->AddComponent<engine::CanvasGroup>();
    auto* promotion = HyperCasual::Promotion::CrossPromotionAdPlayer::Build(publisher->transform());
    BuildTermPanel(publisher->transform());

    GameObject* window = Placed("Window", panel->transform(), {0.5f, 0.5f}, {0, 0}, {860, 980});
    Image* windowImage = Picture(window, UiArt::RoundedPanel(), Color::white());
    windowImage->type = Image::Type::Sliced;
    windowImage->border = UiArt::PanelBorder();
    auto* windowParts = Widget<Orvik::ImageParts>(window);
    BuildSettings(panel->transform(), windowParts);

    auto* title = Widget<Orvik::TitlePanel>(panel);
    title->panelType = Orvik::PanelType::Title;
    title->window = windowParts;
    title->crossPromotion = promotion->gameObject();
    title->publisherLayer = publisher;
}

// One coin flying from a coin picked up on the course to the counter.
constexpr const char* kFlightCoinPath = "OrvikPrefabs/Ui/FlightCoin";
// Coins in flight to the counter at once, at the most: a big coin sends a handful, and pick-ups follow
// each other quickly.
constexpr int kFlightCoinsReady = 10;

GameObject* BuildFlightCoin() {
    GameObject* coin = GameObject::CreateTemplate("FlightCoin");
    RectTransform::Of(coin)->Place({0.5f, 0.5f}, {0, 0}, {56, 56});
    Picture(coin, UiArt::Coin(), Color::white());
    coin->AddComponent<Orvik::ImageParts>();
    return coin;
}

GameObject* FlightCoinTemplate() {
    if (!engine::Resources::Exists(kFlightCoinPath))
        engine::Resources::RegisterTemplate(kFlightCoinPath, BuildFlightCoin);
    return engine::Resources::Load(kFlightCoinPath);
}

void BuildGamePanel(Transform* switcher) {
    GameObject* panel = Stretched(kGamePanelName, switcher);

    constexpr float kBarWidth = 600, kBarHeight = 48, kBlock = 120;
    GameObject* gauge =
        Placed("LevelGauge", panel->transform(), {0.5f, 1.0f}, {0, -270}, {kBarWidth, kBarHeight});
    RectTransform::Of(gauge)->SetPivot({0.5f, 0.5f});
    RectTransform::Of(gauge)->SetAnchoredPosition({0, -270});
    PillPicture(gauge, kTrack, kBarHeight);
    Orvik::GaugeBlock* bar =
        Block("ProgressBar", gauge->transform(), {0, 0.5f}, {0, 0.5f}, {kBarWidth, kBarHeight}, false, false);
    Orvik::GaugeBlock* current =
        Block("CurrentLevel", gauge->transform(), {0, 0.5f}, {0.5f, 0.5f}, {kBlock, kBlock}, true, true);
    Orvik::GaugeBlock* next =
        Block("NextLevel", gauge->transform(), {1, 0.5f}, {0.5f, 0.5f}, {kBlock, kBlock}, true, true);
    auto* levelGauge = Widget<Orvik::LevelGauge>(gauge);
    levelGauge->gaugeBlock = bar;
    levelGauge->currentLevelBlock = current;
    levelGauge->nextLevelBlock = next;
    levelGauge->gaugeColor = Color::Hex(0x4FC3F7);
    levelGauge->gaugeTextColor = Color::white();

    GameObject* coins = Placed("CoinBalance", panel->transform(), {1, 1}, {-36, -48}, {330, 100});
    PillPicture(coins, kTrack, 100);
    GameObject* icon = Placed("CoinIcon", coins->transform(), {0, 0.5f}, {52, 0}, {88, 88});
    Picture(icon, UiArt::Coin(), Color::white());
    Widget<Orvik::ImageParts>(icon);
    GameObject* amount = Placed("CoinText", coins->transform(), {1, 0.5f}, {-32, 0}, {210, 100});
    RectTransform::Of(amount)->SetPivot({1, 0.5f});
    RectTransform::Of(amount)->SetAnchoredPosition({-32, 0});
    Label(amount, "0", 60, TextAnchor::MiddleRight);
    Widget<Orvik::CurrentCoinText>(amount);
    Widget<Orvik::ImageParts>(coins);
    auto* coinIcon = icon->GetComponent<Orvik::ImageParts>();

    // The power-up gauge; once the run starts it rides under the car.
    GameObject* hold = Placed("HoldGauge", panel->transform(), {0, 0}, {540, 560}, {200, 34});
    PillPicture(hold, kTrack, 34);
    GameObject* holdFill = Stretched("Fill", hold->transform());
    Image* holdFillImage = Picture(holdFill, UiArt::Pill(), Color::Hex(0xFFB300));
    holdFillImage->type = Image::Type::Filled;
    holdFillImage->fillMethod = Image::FillMethod::Horizontal;
    auto* holdGauge = Widget<Orvik::HoldGauge>(hold);
    holdGauge->fillArea = Widget<Orvik::ImageParts>(holdFill);

    // While the first level's lesson stands time still: what to do now, big in the middle.
    GameObject* caption = Placed(Orvik::TutorialTimeStop::kCaptionName, panel->transform(), {0.5f, 0.5f},
                                 {0, 160}, {1000, 160});
    Label(caption, "2. Release", 110, TextAnchor::MiddleCenter);
    Localized(caption, "common.operation2")->Hide();

    // Coins picked up on the course fly to the counter; over everything else of the panel. Its centre is
    // the screen's bottom left, where the screen positions of the coins are counted from.
    GameObject* flight = Placed("CoinFlight", panel->transform(), {0, 0}, {0, 0}, {0, 0});
    RectTransform::Of(flight)->SetPivot({0.5f, 0.5f});
    RectTransform::Of(flight)->SetAnchoredPosition({0, 0});
    auto* flights = flight->AddComponent<Orvik::Spawner>();
    flights->Init(Orvik::SpawnerType::Null, FlightCoinTemplate());
    // Made while the scene is built, asleep: a pick-up sends several at once, and none is made mid-run.
    flights->Prewarm(kFlightCoinsReady);
    Widget<Orvik::CoinCounterFlight>(flight)->counter = coinIcon;

    Widget<Orvik::Panel>(panel)->panelType = Orvik::PanelType::Game;
}

GameObject* BuildFadeBackground() {
    // A template without a parent, unlike the nodes above. It covers whatever it is later placed
    // under, and touches pass through it even while it is black.
    GameObject* fade = GameObject::CreateTemplate("FadeBackground");
    RectTransform::Of(fade)->Stretch();
    auto* image = fade->AddComponent<Image>();
    image->color = Color::black();
    image->raycastTarget = false;
    fade->AddComponent<Orvik::ImageParts>()->hideOnAwake = true;
    return fade;
}

}  // namespace

void RegisterUiTemplates() {
    // Hands over the builder itself; no image is built at this point.
    engine::Resources::RegisterTemplate(Orvik::FadeManager::FadeBackgroundPath, BuildFadeBackground);
}

// Widgets are made before the panels that collect them, and the panels before the switcher that
// registers them, as the components take what they need when they are created.
GameObject* BuildGameCanvas(const std::function<void(Transform* switcher)>& morePanels) {
    if (!engine::Resources::Exists(Orvik::FadeManager::FadeBackgroundPath)) RegisterUiTemplates();

    GameObject* root = GameObject::Create("Canvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};
    canvas->matchWidthOrHeight = 0;
    root->AddComponent<Orvik::OrvikCanvas>();

    GameObject* switcher = Stretched("PanelSwitcher", root->transform());
    BuildTitlePanel(switcher->transform());
    BuildGamePanel(switcher->transform());
    BuildContinuePanel(switcher->transform());
    BuildLevelClearPanel(switcher->transform());
    if (morePanels) morePanels(switcher->transform());
    switcher->AddComponent<Orvik::PanelSwitcher>();

    GameObject::Create("FadeManager")->AddComponent<Orvik::FadeManager>();
    return root;
}

}  // namespace content
