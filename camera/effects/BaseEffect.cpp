/*
 * Wraps one particle system, either assigned or found on the same object in Awake; particle calls
 * are skipped when there is none. Play with a callback also starts LatePlay, which polls the
 * system each frame and then runs onFinish.
 */
#include "camera/effects/BaseEffect.h"

#include "engine/core/GameObject.h"

namespace Orvik {

void BaseEffect::Awake() {
    if (!myEffect) myEffect = GetComponent<engine::ParticleSystem>();
}

void BaseEffect::Init() {
    transform()->SetLocalPosition(Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
    transform()->SetLocalScale(Vector3::one());
}

void BaseEffect::Play() {
    if (auto* ps = MyEffect()) ps->Play();
}

void BaseEffect::Stop() {
    if (auto* ps = MyEffect()) ps->Stop();
}

void BaseEffect::Emit(int count) {
    if (auto* ps = MyEffect()) ps->Emit(count);
}

void BaseEffect::PlayEffect(Vector3 pos, int count) {
    transform()->SetPosition(pos);
    if (count != 0)
        Emit(count);
    else
        Play();
}

void BaseEffect::Play(Callback onFinish) {
    Play();
    if (lateCor.IsRunning()) StopCoroutine(lateCor);
    // On an inactive object no wait starts, so onFinish is not called.
    if (gameObject()->activeInHierarchy()) lateCor = StartCoroutine(LatePlay(std::move(onFinish)));
}

void BaseEffect::Play(Callback onFinish, Vector3 pos) {
    transform()->SetPosition(pos);
    Play(std::move(onFinish));
}

engine::Routine BaseEffect::LatePlay(Callback onFinish) {
    // This first wait keeps onFinish from running inside the Play call, even when there is no
    // particle system.
    co_await engine::NextFrame();
    while (MyEffect() && MyEffect()->isPlaying()) co_await engine::NextFrame();
    if (onFinish) onFinish();
}

void BaseEffect::UpdateColor(engine::Color color) {
    if (auto* ps = MyEffect()) ps->main.startColor = engine::MinMaxGradient(color);
}

}  // namespace Orvik
