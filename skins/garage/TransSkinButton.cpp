/*
 * Repeats a pulse and a shine while the button is up. OnActivate starts the Appeal coroutine and
 * OnDeactivate ends it, both by way of Stop, so no more than one runs at a time. Whether the
 * button may come up is decided by the linked unlock button's price check.
 */
#include "skins/garage/TransSkinButton.h"

#include "camera/effects/KagayakiEffect.h"
#include "skins/garage/UnlockRandomButton.h"

namespace Orvik {

namespace {

constexpr float kPulseSeconds = 0.6f;
constexpr float kShineSeconds = 1.2f;
constexpr float kBetweenSeconds = 3.0f;

}  // namespace

void TransSkinButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    kagayakiEffect = map.Map(kagayakiEffect);
    unlockRundomButton = map.Map(unlockRundomButton);
}

// Without a linked unlock button the answer is no.
bool TransSkinButton::CanActivate() {
    UnlockRandomButton* unlock = unlockRundomButton.get();
    return unlock && unlock->CanUseOnView();
}

void TransSkinButton::OnActivate() {
    ButtonParts::OnActivate();
    Stop();
    appealCor = StartCoroutine(Appeal());
}

void TransSkinButton::OnDeactivate() {
    Stop();
    ButtonParts::OnDeactivate();
}

void TransSkinButton::Stop() {
    if (appealCor.IsRunning()) StopCoroutine(appealCor);
}

engine::Routine TransSkinButton::Appeal() {
    co_await engine::Wait(0.5f);
    // The 0.6 s pulse and the 1.2 s shine start together and both fit in the 3 s wait, leaving 1.8
    // s of rest.
    while (gameObject()->activeInHierarchy()) {
        ChangeScale(Vector3(1, 1, 1), Vector3(1.15f, 1.15f, 1.15f), kPulseSeconds);
        if (KagayakiEffect* k = kagayakiEffect.get()) k->ShowKagayaki({350, 120}, 1, kShineSeconds);
        co_await engine::Wait(kBetweenSeconds);
    }
}

}  // namespace Orvik
