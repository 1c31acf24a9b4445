#pragma once
// The world's particle effects as templates built in code, under their resource paths.

namespace content {

class EffectTemplates {
  public:
    static constexpr const char* BarrierPath = "Effects/BarrierEffect";
    static constexpr float kBarrierRadius = 2.5f;
    static constexpr const char* CrashEffectPath = "Effects/CrashEffect";
    static constexpr const char* ExplodeCirclePath = "Effects/ExplodeCircleEffect";
    static constexpr const char* RingFragmentPath = "Effects/RingFragmentEffect";
    static constexpr const char* CoinEffectPath = "Effects/CoinEffect";
    static constexpr const char* BigCoinEffectPath = "Effects/BigCoinEffect";
    static constexpr const char* SplashPath = "Effects/Splash";
    static constexpr const char* PraiseEffectPath = "Effects/PraiseEffect";
    static constexpr const char* LandingDustPath = "Effects/LandingDust";

    // Safe to call again (the last registration wins, and builds its templates anew).
    static void Register();
    // Registers them unless they already are, so a scene reload keeps the templates its pools use.
    static void EnsureRegistered();
};

}  // namespace content
