/*
 * Shows one promoted game at a time as a tile with a clip, a title and a tappable picture. Build
 * creates and wires the parts; each Play then takes the next entry from the manager, replaces the
 * tap handler and hands the clip to the video player with a callback that reports the impression.
 * The tile is shown or hidden through its canvas group, and an empty promotion list leaves it
 * hidden.
 */
#include "services/promotion/CrossPromotionAdPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/device/AddressOpener.h"
#include "platform/http/HttpClient.h"
#include "services/promotion/CrossPromotionAdManager.h"
#include "services/promotion/UIVideoPlayer.h"

namespace HyperCasual::Promotion {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

CrossPromotionAdPlayer* CrossPromotionAdPlayer::Build(engine::Transform* parent) {
    GameObject* tile = GameObject::Create(kObjectName);
    tile->transform()->SetParent(parent, false);
    // The heights add up to the tile's 262: a margin of 10, the clip's 180, the title's 64 and a
    // margin of 8. Changing one of them means adjusting the others.
    RectTransform::Of(tile)->Place({1, 0.78f}, {-36, 0}, {340, 262});
    auto* group = tile->AddComponent<engine::CanvasGroup>();
    auto* frame = tile->AddComponent<engine::Image>();
    frame->color = Color(0.05f, 0.08f, 0.2f, 0.35f);
    // The frame and the title take no touches, so they neither block what lies behind the tile nor
    // act as part of the button.
    frame->raycastTarget = false;

    GameObject* video = GameObject::Create("PromotionVideo");
    video->transform()->SetParent(tile->transform(), false);
    RectTransform::Of(video)->Place({0.5f, 1}, {0, -10}, {320, 180});
    auto* picture = video->AddComponent<engine::Image>();
    // The picture starts fully transparent, so no blank white rectangle shows before there is a
    // frame to draw.
    picture->color = Color(1, 1, 1, 0);
    auto* button = video->AddComponent<engine::Button>();
    button->targetGraphic = picture;
    auto* player = video->AddComponent<UIVideoPlayer>();
    player->image = picture;

    GameObject* title = GameObject::Create("PromotionTitle");
    title->transform()->SetParent(tile->transform(), false);
    RectTransform::Of(title)->Place({0.5f, 0}, {0, 8}, {320, 64});
    auto* text = title->AddComponent<engine::Text>();
    text->SetFontSize(38);
    text->SetAlignment(engine::TextAnchor::MiddleCenter);
    text->color = Color::white();
    text->outline = true;
    text->outlineColor = Color(0.1f, 0.12f, 0.22f, 1);
    text->outlineWidth = 3;
    text->raycastTarget = false;

    auto* p = tile->AddComponent<CrossPromotionAdPlayer>();
    p->crossPromotionAdButton = button;
    p->uiVideoPlayer = player;
    p->adTitle = text;
    p->canvasGroup = group;
    return p;
}

void CrossPromotionAdPlayer::Start() {
    if (playOnStart) Play();
}

void CrossPromotionAdPlayer::Show() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
}

// All three values change together: alpha 0 alone would leave an unseen tile that still catches
// taps. The object itself stays active, and a later Play brings it back through Show.
void CrossPromotionAdPlayer::Hide() {
    if (!canvasGroup) return;
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
}

void CrossPromotionAdPlayer::Play() {
    Show();
    CrossPromotionAdManager& manager = CrossPromotionAdManager::Instance();
    const CrossPromotionAdSetting* entry = manager.GetNextAvailableCrossPromotionAdSetting();
    // Play has already shown the tile at this point, so an empty list has to hide it again.
    if (!entry) {
        engine::Debug::LogWarning("no cross-promotion-ad available");
        Hide();
        return;
    }
    // The title and links are copied because the handlers below run later, when `entry` may no
    // longer point into a valid list.
    const std::string title = entry->AppTitleText;
    if (adTitle) adTitle->SetText(title);
    const std::string click = entry->AndroidClickLink;
    const std::string impression = entry->AndroidImpressionLink;
    if (crossPromotionAdButton) {
        // Without clearing, a tap after several Plays would open the pages of the earlier games
        // too. An entry with no click link ends up with no handler, so tapping it does nothing.
        crossPromotionAdButton->onClick.Clear();
        if (!click.empty()) {
            crossPromotionAdButton->onClick += [title, click] {
                engine::Debug::Log("cross-promotion-ad for " + title + " clicked");
                // The address is built at the tap, so it includes an advertising id that arrived
                // after Play. The manager is looked up again for the same reason: a reset may have
                // replaced it.
                platform::device::AddressOpener::Open(
                    CrossPromotionAdManager::Instance().AddressWithParameters(click));
            };
        }
    }
    // The impression is reported from the video player's callback, so without a video player the
    // title and the tap still work but nothing is reported.
    if (!uiVideoPlayer) return;
    uiVideoPlayer->Play(entry->videoClip, [title, impression] {
        engine::Debug::Log("cross-promotion-ad for " + title + " shown");
        if (impression.empty()) return;
        // Built now, so an advertising id that arrived meanwhile goes with it.
        platform::http::HttpClient::Default().Get(
            CrossPromotionAdManager::Instance().AddressWithParameters(impression), {},
            [](const platform::http::HttpResponse& r) {
                // The outcome is only logged and a failed report is not sent again from here. The
                // body is cut to 200 characters to keep a long reply out of the log.
                if (r.networkError)
                    engine::Debug::Log("Error While Sending: " + r.error);
                else
                    engine::Debug::Log("Received: " + r.body.substr(0, 200));
            });
    });
}

}  // namespace HyperCasual::Promotion
