/*
 * Holds two optional start-up hooks and runs them, consent before cross promotion, ahead of the
 * user data login. Setting a hook again replaces the earlier one.
 */
#include "services/user/RuntimeInitializer.h"

#include "services/user/UserDataManager.h"

namespace HyperCasual {
namespace {
std::function<void()>& Consent() {
    static std::function<void()> init;
    return init;
}
std::function<void()>& CrossPromotion() {
    static std::function<void()> init;
    return init;
}
}  // namespace

void RuntimeInitializer::SetConsentInitializer(std::function<void()> init) {
    Consent() = std::move(init);
}
void RuntimeInitializer::SetCrossPromotionInitializer(std::function<void()> init) {
    CrossPromotion() = std::move(init);
}

void RuntimeInitializer::InitializeBeforeSceneLoad() {
    // An unset hook is skipped, since calling an empty std::function throws.
    if (Consent()) Consent()();
    if (CrossPromotion()) CrossPromotion()();
    // The achievement manager has no achievements to set up in this game.
    User::UserDataManager::Instance().Login();
}

}  // namespace HyperCasual
