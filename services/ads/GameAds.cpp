#include "services/ads/GameAds.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

namespace HyperCasual::Ads {

GameAds::~GameAds() {
    if (instance.get() == this) instance = nullptr;
}

GameAds* GameAds::Instance() {
    return instance.get();
}

void GameAds::Awake() {
    if (GameAds* live = instance.get(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void GameAds::OnDestroy() {
    if (instance.get() == this) instance = nullptr;
}

bool GameAds::GetReloadedRewarded() const {
    return _rewardLoadedAdmob || _rewardedLoadedApplovin || isLoaderFANRewarded;
}

void GameAds::Show_RewardedVideo(RewardedKind kind) {
    _type = kind;
    engine::Debug::Log("ShowRewardedVideo--------------->" + std::to_string(static_cast<int>(kind)));
    // Nothing is loaded without a network: the request ends here, and the purpose stays pending until a
    // network answers or a new request replaces it.
}

void GameAds::MainAds_ShowInterstitial() {
    engine::Debug::Log("MainAds_ShowInterstitial-------------->");
}

void GameAds::ResistReceiver(RewardedKind kind, IRewardedReceiver* receiver) {
    if (kind == RewardedKind::None) return;
    if (receiver)
        receivers[kind] = receiver;
    else
        receivers.erase(kind);
}

void GameAds::RemoveReceiver(IRewardedReceiver* receiver) {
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
    _type = RewardedKind::None;
    if (IRewardedReceiver* receiver = ReceiverOf(kind)) receiver->OnWatchEndVideo(kind);
}

void GameAds::DispatchClose() {
    const RewardedKind kind = _type;
    _type = RewardedKind::None;
    // The garage's offer has nothing to undo on a close.
    if (kind == RewardedKind::GarageCoin) return;
    if (IRewardedReceiver* receiver = ReceiverOf(kind)) receiver->OnCloseVideo(kind);
}

}  // namespace HyperCasual::Ads
