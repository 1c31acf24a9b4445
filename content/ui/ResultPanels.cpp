#include "content/ui/ResultPanels.h"

#include "camera/effects/GetCoinEffect.h"
#include "camera/effects/KagayakiEffect.h"
#include "content/ui/CanvasParts.h"
#include "content/ui/UiArt.h"
#include "course/pool/Spawner.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "services/ads/PublisherWidgets.h"
#include "ui/gauges/ReviveGauge.h"
#include "ui/parts/ButtonParts.h"
#include "ui/parts/TextParts.h"
#include "ui/results/ContinuePanel.h"
#include "ui/results/ContinueSystem.h"
#include "ui/results/LevelClearPanel.h"
#include "ui/results/LevelClearPhrase.h"
#include "ui/results/MoreCoinButton.h"
#include "ui/texts/CurrentProgressText.h"

namespace content {

using namespace canvas;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Transform;
using engine::Vector2;

namespace {

const Color kDim = Color(0.02f, 0.04f, 0.12f, 0.55f);
const Color kGreen = Color::Hex(0x43C96B);
const Color kBlue = Color::Hex(0x4FC3F7);
const Color kGold = Color::Hex(0xFFB300);

// A panel over the whole screen; its own image is the dim background that comes and goes with it.
GameObject* DimPanel(const char* name, Transform* switcher) {
    GameObject* panel = Stretched(name, switcher);
    Picture(panel, nullptr, kDim)->raycastTarget = true;  // the run under it takes no touches
    return panel;
}

// One coin of the burst that pays out the coin offer.
GameObject* BurstCoin() {
    return BurstCoinTemplate("OrvikPrefabs/Ui/BurstCoin", "BurstCoin", 90);
}

}  // namespace

void BuildContinuePanel(Transform* switcher) {
    GameObject* panel = DimPanel(kContinuePanelName, switcher);

    GameObject* progress = Placed("ProgressText", panel->transform(), {0.5f, 0.68f}, {0, 0}, {1000, 140});
    Label(progress, "0% Completed", 96, TextAnchor::MiddleCenter);
    progress->AddComponent<Orvik::CurrentProgressText>();

    // The ring empties as the seconds run out; the revive control sits inside it and goes with it.
    constexpr float kRing = 470;
    GameObject* ring = Placed("ReviveGauge", panel->transform(), {0.5f, 0.5f}, {0, 0}, {kRing, kRing});
    GameObject* track = Stretched("ReviveTrack", ring->transform());
    Picture(track, UiArt::Ring(), kTrack);
    Image* fill = ring->AddComponent<Image>();
    fill->sprite = UiArt::Ring();
    fill->color = kGold;
    fill->raycastTarget = false;
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Radial360;
    fill->fillOrigin = Image::Origin360Top;
    fill->fillClockwise = false;
    ring->AddComponent<Orvik::ReviveGauge>();
    auto* revive = PillButton<Orvik::ButtonParts>(kReviveButtonName, ring->transform(), {0.5f, 0.5f}, {0, 0},
                                                  {330, 150}, kGreen, "Revive", "continue.revive", 72);

    auto* decline = PillButton<Orvik::ButtonParts>(kDeclineButtonName, panel->transform(), {0.5f, 0.24f},
                                                   {0, 0}, {640, 120}, Color(1, 1, 1, 0.0f),
                                                   "Tap to continue", "continue.continue", 64);
    // Plain words rather than a second big button: the offer is the revive control.
    GameObject* declineShadow = GameObject::Find(std::string(kDeclineButtonName) + "Shadow");
    if (declineShadow) declineShadow->GetComponent<Image>()->color = Color::clear();

    auto* system = panel->AddComponent<Orvik::ContinueSystem>();
    OnTap(revive, system, &Orvik::ContinueSystem::DoContinue);
    OnTap(decline, system, &Orvik::ContinueSystem::DoCancel);
    // Each control here takes one tap: the screen moves on after it.
    revive->isOnlyOnce = decline->isOnlyOnce = true;
    auto* continuePanel = panel->AddComponent<Orvik::ContinuePanel>();
    // Long enough that the decline control can wait for the ninth second.
    continuePanel->continueTimeLimit = 10;
    continuePanel->titleTransfer = decline;
}

void BuildLevelClearPanel(Transform* switcher) {
    GameObject* panel = DimPanel(kLevelClearPanelName, switcher);

    GameObject* heading = Placed("LevelClearPhrase", panel->transform(), {0.5f, 0.65f}, {0, 0}, {1000, 320});
    Label(heading, "Level 1\nPassed!", 130, TextAnchor::MiddleCenter)->SetLineSpacing(1.05f);
    auto* phrase = heading->AddComponent<Orvik::LevelClearPhrase>();
    phrase->languageKey = "";
    phrase->UpdateFont();

    // The garage's two buttons go here when the garage exists: the garage button above the coin offer,
    // the skin button in the top left.
    Placed(kGarageButtonSlotName, panel->transform(), {0.5f, 0.5f}, {0, 0}, {560, 160});
    Placed(kSkinButtonSlotName, panel->transform(), {0, 1}, {40, -200}, {180, 180});

    auto* more = PillButton<Orvik::MoreCoinButton>(kMoreCoinButtonName, panel->transform(), {0.5f, 0.5f},
                                                   {0, -180}, {560, 170}, kGold, "", nullptr, 76);
    GameObject* moreFace = GameObject::Find(std::string(kMoreCoinButtonName) + "Face");
    GameObject* coinIcon = Placed("MoreCoinIcon", moreFace->transform(), {0, 0.5f}, {50, 0}, {110, 110});
    Picture(coinIcon, UiArt::Coin(), Color::white());
    more->priceText =
        GameObject::Find(std::string(kMoreCoinButtonName) + "Label")->GetComponent<Orvik::TextParts>();
    GameObject* shine = Stretched("MoreCoinShine", moreFace->transform());
    more->kagayakiEffect = shine->AddComponent<Orvik::KagayakiEffect>();
    more->scaleCurve = PulseCurve();

    auto* next = PillButton<Orvik::ButtonParts>(kNextButtonName, panel->transform(), {0.5f, 0.2f}, {0, 0},
                                                {640, 170}, kBlue, "Next Level", "play.nextlevel", 80);
    // The screenshot share hangs under the next button and comes up with it, when the panel has settled
    // what it offers. It sets its own place: to the right when the garage button is up, else in the middle.
    auto* share =
        PillButton<Orvik::ButtonParts>(kShareButtonName, next->transform(), {0.5f, 0.5f}, {0, -130},
                                       {300, 100}, Color::Hex(0x7E57C2), "Share", "clear.share", 56);
    share->gameObject()->AddComponent<HyperCasual::Ads::ShareButton>();

    GameObject* burst = Placed("GetCoinEffect", panel->transform(), {0.5f, 0.5f}, {0, -180}, {10, 10});
    burst->AddComponent<Orvik::Spawner>()->Init(Orvik::SpawnerType::Null, BurstCoin());
    auto* coinEffect = burst->AddComponent<Orvik::GetCoinEffect>();

    auto* clear = panel->AddComponent<Orvik::LevelClearPanel>();
    clear->labelText = phrase;
    clear->moreCoinButton = more;
    clear->nextButton = next;
    clear->coinEffect = coinEffect;
    OnTap(next, clear, &Orvik::LevelClearPanel::OnTapNextButton);
    OnTap(more, clear, &Orvik::LevelClearPanel::OnTapMoreCoinButton);
    next->isOnlyOnce = more->isOnlyOnce = true;
}

}  // namespace content
