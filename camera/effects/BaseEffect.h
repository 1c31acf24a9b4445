#pragma once
// A world effect: one particle system on its own object, played, stopped or burst by its owner. The
// kinds add the one parameter they care about (a position, a colour gradient, a size) through the
// matching PlayEffect.

#include <functional>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/ParticleSystem.h"

namespace Orvik {

class BaseEffect : public engine::MonoBehaviour {
  public:
    using Vector3 = engine::Vector3;
    using Callback = std::function<void()>;

    BaseEffect() = default;
    BaseEffect(const BaseEffect& other) : engine::MonoBehaviour(other) {}

    engine::ParticleSystem* MyEffect() const { return myEffect.get(); }
    void SetMyEffect(engine::ParticleSystem* effect) { myEffect = effect; }

    // Back to the owner's origin, unturned, unscaled.
    void Init();
    void Play();
    void Stop();
    void Emit(int count);
    // Plays, and once the particles are over runs `onFinish`; replaces the wait of an earlier call.
    void Play(Callback onFinish);
    void Play(Callback onFinish, Vector3 pos);
    void UpdateColor(engine::Color color);
    bool IsPlaying() const { return lateCor.IsRunning(); }

    virtual void PlayEffect() {}
    // Each kind gives one of these its meaning; the others do nothing.
    virtual void PlayEffect(Vector3 /*pos*/) {}
    virtual void PlayEffect(const engine::Gradient& /*gradient*/) {}
    virtual void PlayEffect(float /*value*/) {}
    // Moves to `pos`; bursts `count` particles, or plays when `count` is 0.
    virtual void PlayEffect(Vector3 pos, int count);

  protected:
    void Awake() override;

  private:
    engine::Routine LatePlay(Callback onFinish);

    engine::Ref<engine::ParticleSystem> myEffect;
    engine::Coroutine lateCor;
};

}  // namespace Orvik
