#pragma once
// What a screen that asked for a rewarded video hears back from the ad layer. The ad layer sits below the
// interface, so the panels register themselves here instead of the ad layer knowing them.

namespace HyperCasual::Ads {

// The purpose of a rewarded video, handed to the ad layer with the request and back with the answer.
enum class RewardedKind : int {
    None = 0,
    MoreCoin = 1,    // level clear: multiply this run's coins
    NewColor = 2,    // level clear: unlock a new colour
    Continue = 3,    // continue panel: revive the car
    GarageCoin = 4,  // garage: a coin reward
};

class IRewardedReceiver {
  public:
    // The video was watched to its end and pays out.
    virtual void OnWatchEndVideo(RewardedKind kind) = 0;
    // The video was closed; watched or not, the offering control may change.
    virtual void OnCloseVideo(RewardedKind kind) = 0;

  protected:
    ~IRewardedReceiver() = default;
};

}  // namespace HyperCasual::Ads
