/*
 * Turns item, skin and coin gains and spends into one kind of event and hands it to an optional
 * hook. Each call ends in Pass, with the leave-out set that fits its direction.
 */
#include "services/user/InGameItemLogger.h"

namespace HyperCasual::User {

InGameItemLogger& InGameItemLogger::Instance() {
    static InGameItemLogger logger;
    return logger;
}

bool InGameItemLogger::Pass(const ItemEvent& event, const std::set<std::string>& leaveOut) {
    if (event.count == 0 || leaveOut.count(event.itemType)) return false;
    if (analyticsHook) analyticsHook(event);
    // True means the event got through the filter, even when no hook is set to receive it.
    return true;
}

bool InGameItemLogger::GetItem(const std::string& itemType, const std::string& itemId, long long count) {
    return Pass({ItemEvent::Kind::Gain, itemType, itemId, count}, leaveOutOnGet);
}
bool InGameItemLogger::ConsumeItem(const std::string& itemType, const std::string& itemId, long long count) {
    return Pass({ItemEvent::Kind::Consume, itemType, itemId, count}, leaveOutOnConsume);
}
bool InGameItemLogger::GetSkin(const std::string& skinId) {
    return GetItem(kSkin, skinId, 1);
}
bool InGameItemLogger::GetVirtualCoin(long long coin) {
    return GetVirtualCoin(kDefaultCoinType, coin);
}
bool InGameItemLogger::GetVirtualCoin(const std::string& coinType, long long coin) {
    // The coin type takes the place of the item id, so leaving out kVirtualCoin silences gains of
    // every coin type.
    return GetItem(kVirtualCoin, coinType, coin);
}
bool InGameItemLogger::ConsumeVirtualCoin(long long coin) {
    return ConsumeVirtualCoin(kDefaultCoinType, coin);
}
bool InGameItemLogger::ConsumeVirtualCoin(const std::string& coinType, long long coin) {
    return ConsumeItem(kVirtualCoin, coinType, coin);
}

}  // namespace HyperCasual::User
