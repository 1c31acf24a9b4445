/*
 * Runs the attention loops of the level-clear buttons. For the coin and garage buttons a coroutine
 * held in appealCor repeats a scale pulse and a shine until the object is no longer active in the
 * hierarchy. Both stop a running loop before starting another, so one button never has two, and
 * stop it again on deactivation. The new-colour buttons start no loop here; NewColorButton follows
 * the save data and opens the new colour through the skin list.
 */
#include "skins/garage/AppealButtons.h"

#include "camera/effects/KagayakiEffect.h"
#include "skins/SkinData.h"
#include "skins/garage/SkinList.h"
#include "skins/garage/UnlockRandomButton.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

namespace {

// Each round starts a new pulse and a new shine without waiting for the last ones to finish, so
// both times have to stay below kBetweenSeconds.
constexpr float kPulseSeconds = 0.6f;
constexpr float kShineSeconds = 1.2f;
constexpr float kBetweenSeconds = 3.0f;

}  // namespace

void MoreCoinButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    // The copy constructor took over the source button's references, so they are replaced here
    // through the clone map.
    kagayakiEffect = map.Map(kagayakiEffect);
    priceText = map.Map(priceText);
}

void MoreCoinButton::ShowButton(int price) {
    myPrice = price;
    if (TextParts* t = priceText.get()) t->UpdateText(std::to_string(price));
    Stop();
    // An inactive button still takes the new price but gets no loop; ShowButton has to be called
    // again once it is active.
    if (gameObject()->activeInHierarchy()) appealCor = StartCoroutine(Appeal());
}

void MoreCoinButton::Stop() {
    if (appealCor.IsRunning()) StopCoroutine(appealCor);
}

void MoreCoinButton::OnDeactivate() {
    Stop();
    // The loop is stopped first, so it cannot start another sweep after the shine has been put
    // back.
    if (KagayakiEffect* k = kagayakiEffect.get()) k->ResetPos();
    ButtonParts::OnDeactivate();
}

engine::Routine MoreCoinButton::Appeal() {
    co_await engine::NextFrame();
    while (gameObject()->activeInHierarchy()) {
        ChangeScale(Vector3(1, 1, 1), Vector3(1.15f, 1.15f, 1.15f), kPulseSeconds);
        if (KagayakiEffect* k = kagayakiEffect.get()) {
            if (engine::RectTransform* r = k->RectTrans()) r->SetSizeDelta({350, 120});
            k->ChangeKagayaki(kShineSeconds);
        }
        co_await engine::Wait(kBetweenSeconds);
    }
}

void TransSkinButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    kagayakiEffect = map.Map(kagayakiEffect);
    unlockRundomButton = map.Map(unlockRundomButton);
}

// The way to the garage is offered only if the random-unlock button says it is usable; without a
// reference to that button the answer is no.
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
    // The active check comes only after this half second, so a button hidden in the meantime never
    // pulses.
    co_await engine::Wait(0.5f);
    while (gameObject()->activeInHierarchy()) {
        ChangeScale(Vector3(1, 1, 1), Vector3(1.15f, 1.15f, 1.15f), kPulseSeconds);
        if (KagayakiEffect* k = kagayakiEffect.get()) k->ShowKagayaki({350, 120}, 1, kShineSeconds);
        co_await engine::Wait(kBetweenSeconds);
    }
}

void UnlockNewColorButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    kagayakiEffect = map.Map(kagayakiEffect);
}

void UnlockNewColorButton::Stop() {
    if (appealCor.IsRunning()) StopCoroutine(appealCor);
}

void UnlockNewColorButton::OnDeactivate() {
    Stop();
    if (KagayakiEffect* k = kagayakiEffect.get()) k->ResetPos();
    ButtonParts::OnDeactivate();
}

void NewColorButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    skinList = map.Map(skinList);
    kagayakiEffect = map.Map(kagayakiEffect);
}

void NewColorButton::Awake() {
    ButtonParts::Awake();
    basePos = MyAnchoredPos();
}

void NewColorButton::UpdateState(const SkinSaveData& saveData) {
    if (saveData.HasLockedColor())
        Activate();
    else
        Deactivate();
}

void NewColorButton::OnClick() {
    if (SkinList* list = skinList.get()) list->ShowNewColor();
    Deactivate();
}

}  // namespace Orvik
