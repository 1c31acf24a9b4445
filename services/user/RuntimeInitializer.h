#pragma once
// The services' start-up before the first scene is built. The program calls
// HyperCasual::RuntimeInitializer::InitializeBeforeSceneLoad() once, after the preferences are open and
// the backend service is started, before it loads the first scene.
//
// Services of other parts plug into the first two steps by registering their initialisation first.

#include <functional>

namespace HyperCasual {

class RuntimeInitializer {
  public:
    // 1. consent, 2. cross promotion (when its settings exist; the hook decides), 3. achievements (none
    // are configured in this game), 4. the user data, 5. the login-day count.
    static void InitializeBeforeSceneLoad();

    static void SetConsentInitializer(std::function<void()> init);
    static void SetCrossPromotionInitializer(std::function<void()> init);
};

}  // namespace HyperCasual
