#pragma once
// Reports items the player gains or spends to the analytics hook. This game installs no analytics
// receiver, so events only reach a hook a test or a later service sets.

#include <functional>
#include <set>
#include <string>

namespace HyperCasual::User {

struct ItemEvent {
    enum class Kind { Gain, Consume };
    Kind kind;
    std::string itemType;
    std::string itemId;
    long long count;
};

class InGameItemLogger {
  public:
    static InGameItemLogger& Instance();

    static constexpr const char* kSkin = "skin";
    static constexpr const char* kVirtualCoin = "virtualcoin";
    static constexpr const char* kDefaultCoinType = "default";

    // Each answers whether the event was passed on (a zero count or a left-out type is not).
    bool GetItem(const std::string& itemType, const std::string& itemId, long long count);
    bool ConsumeItem(const std::string& itemType, const std::string& itemId, long long count);
    bool GetSkin(const std::string& skinId);
    bool GetVirtualCoin(long long coin);
    bool GetVirtualCoin(const std::string& coinType, long long coin);
    bool ConsumeVirtualCoin(long long coin);
    bool ConsumeVirtualCoin(const std::string& coinType, long long coin);

    std::set<std::string> leaveOutOnGet;
    std::set<std::string> leaveOutOnConsume;
    std::function<void(const ItemEvent&)> analyticsHook;

  private:
    bool Pass(const ItemEvent& event, const std::set<std::string>& leaveOut);
};

}  // namespace HyperCasual::User
