/*
 * Keeps a single backdrop alive and switches its object on and off with the banner events of
 * GameAds.
 */
#include "services/ads/BannerBackground.h"

#include "engine/core/GameObject.h"
#include "services/ads/GameAds.h"

namespace HyperCasual::Ads {
namespace {
BannerBackground* live = nullptr;
}

void BannerBackground::Awake() {
    if (live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    live = this;
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    engine::GameObject* self = gameObject();
    show_ = GameAds::OnBannerShow.Subscribe([self] { self->SetActive(true); });
    hide_ = GameAds::OnBannerHide.Subscribe([self] { self->SetActive(false); });
}

void BannerBackground::OnDestroy() {
    // A duplicate removed in Awake never subscribed, so it must leave the live instance and its
    // subscriptions alone.
    if (live != this) return;
    live = nullptr;
    GameAds::OnBannerShow.Unsubscribe(show_);
    GameAds::OnBannerHide.Unsubscribe(hide_);
}

}  // namespace HyperCasual::Ads
