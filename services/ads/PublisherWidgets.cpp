/*
 * Connects small buttons and panels to the address opener, the stored preferences, the ad service
 * and the HTTP client. Tap handlers are attached in Start and read the address or service at the
 * tap itself. The tile's picture arrives in a callback that may run after the tile is gone, so
 * Awake makes a shared cell pointing at the tile, OnDestroy empties it, and the callback looks
 * there first.
 */
#include "services/ads/PublisherWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/device/AddressOpener.h"
#include "platform/http/HttpClient.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/ads/GameAds.h"
#include "services/ads/Publisher.h"

namespace HyperCasual::Ads {

void TermPanel::Start() {
    // An absent key reads as 0, so the panel stays up until Accept has stored 1.
    if (engine::PlayerPrefs::GetInt(kAcceptKey, 0) == 1) gameObject()->SetActive(false);
}

void TermPanel::Accept() {
    engine::PlayerPrefs::SetInt(kAcceptKey, 1);
    engine::PlayerPrefs::Save();
    gameObject()->SetActive(false);
}

void TermPanel::Term() {
    platform::device::AddressOpener::Open(Publisher::Instance().privacyPolicyUrl);
}

void PrivacyButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick +=
            [] { platform::device::AddressOpener::Open(Publisher::Instance().privacyPolicyUrl); };
}

void ShareButton::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick += [] {
            // With no GameAds instance at the time of the tap, nothing happens.
            if (GameAds* ads = GameAds::Instance()) ads->ShareFriend();
        };
}

void ShareButton::OnEnable() {
    // Worked out at each enabling and not after it: x is 200 when the skin button is up, 0 when it
    // is unset or hidden.
    const bool beside = transkinbutton && transkinbutton->activeInHierarchy();
    transform()->SetLocalPosition({beside ? 200.0f : 0.0f, -130.0f, 0.0f});
}

void SmallReferences::Awake() {
    self_ = std::make_shared<SmallReferences*>(this);
}

void SmallReferences::OnDestroy() {
    if (self_) *self_ = nullptr;
}

void SmallReferences::Start() {
    if (auto* button = GetComponent<engine::Button>())
        button->onClick += [this] { platform::device::AddressOpener::Open(UrlApp); };
}

bool SmallReferences::hasPicture() const {
    auto* image = GetComponent<engine::Image>();
    return image && image->sprite;
}

void SmallReferences::LoadImage() {
    if (ImageApp.empty()) return;
    // The callback holds the cell weakly instead of capturing this. After destruction either the
    // lock fails or the cell holds null, and both drop the answer; so does a call made before
    // Awake, when there is no cell yet.
    std::weak_ptr<SmallReferences*> self = self_;
    platform::http::HttpClient::Default().Get(ImageApp, {}, [self](const platform::http::HttpResponse& r) {
        auto alive = self.lock();
        if (!alive || !*alive || r.networkError || r.status != 200) return;
        SmallReferences& tile = **alive;
        auto texture = std::make_shared<engine::Texture2D>(1, 1);
        if (!texture->LoadImage(std::vector<uint8_t>(r.body.begin(), r.body.end()))) return;
        texture->Apply();
        auto* image = tile.GetComponent<engine::Image>();
        if (!image) return;
        // Read after LoadImage, since the texture was made 1 by 1 and takes its real size from the
        // picture.
        const engine::Vector2 size{static_cast<float>(texture->width()),
                                   static_cast<float>(texture->height())};
        image->sprite = engine::Sprite::Create(texture, engine::Rect{0, 0, size.x, size.y}, {0, 0});
        image->color = engine::Color::white();
        if (tile.transform()->childCount() > 0) tile.transform()->GetChild(0)->gameObject()->SetActive(true);
    });
}

}  // namespace HyperCasual::Ads
