/*
 * Prices the random unlock from a stored count and shows whether the banked coins cover it. Awake
 * loads the count, Recalculate turns it into currentPrice, and UpdateState switches between the
 * inviting and the guarded look. OnPaid raises and saves the count but takes no coins and leaves
 * that look alone; it is UpdateState that compares the new price with the balance.
 */
#include "skins/garage/UnlockRandomButton.h"

#include <algorithm>

#include "camera/effects/KagayakiEffect.h"
#include "progress/MoneyManager.h"
#include "services/storage/IOUtility.h"
#include "ui/parts/TextParts.h"

namespace Orvik {

using Prefs = HyperCasual::IOUtility::PlayerPrefs;

void UnlockRandomButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    priceText = map.Map(priceText);
    kagayakiEffect = map.Map(kagayakiEffect);
    guardImage = map.Map(guardImage);
}

void UnlockRandomButton::Awake() {
    ButtonParts::Awake();
    useCount = Prefs::LoadEncryptedInt(key, 1);
    Recalculate();
}

// With basePrice 100 a count of 3 gives 300, while 7 gives 700 and is cut to 600; the count itself
// goes on rising.
void UnlockRandomButton::Recalculate() {
    // A stored count below 1 (a damaged record) prices like a fresh install.
    currentPrice = std::min(std::max(useCount, 1) * basePrice, kMaxPrice);
}

bool UnlockRandomButton::CanUse() const {
    MoneyManager* money = MoneyManager::Instance();
    return money && money->IsEnoughMoney(currentPrice);
}

bool UnlockRandomButton::CanUseOnView() const {
    MoneyManager* money = MoneyManager::Instance();
    return money && money->IsEnoughMoneyOnView(currentPrice);
}

void UnlockRandomButton::OnActivate() {
    ButtonParts::OnActivate();
    Recalculate();
    if (TextParts* t = priceText.get()) t->UpdateText(std::to_string(currentPrice));
    UpdateState();
}

void UnlockRandomButton::Stop() {
    if (appealCor.IsRunning()) StopCoroutine(appealCor);
}

void UnlockRandomButton::UpdateState() {
    // Ends a running appeal first, so repeated calls do not leave two pulsing at once.
    Stop();
    if (CanUse()) {
        // A hidden button starts no appeal here; OnActivate calls this again when it comes up.
        if (gameObject()->activeInHierarchy()) appealCor = StartCoroutine(Appeal());
        Enable();
        if (ImageParts* g = guardImage.get()) g->Hide();
    } else {
        // The appeal may have been stopped in mid-pulse, so the scale is put back to 1.
        ChangeScale(Vector3(1, 1, 1));
        Ignore();
        if (ImageParts* g = guardImage.get()) g->Show();
    }
}

void UnlockRandomButton::OnPaid() {
    useCount += 1;
    Prefs::SaveEncryptedInt(key, useCount);
    Recalculate();
    if (TextParts* t = priceText.get()) t->UpdateText(std::to_string(currentPrice));
}

engine::Routine UnlockRandomButton::Appeal() {
    co_await engine::Wait(1.5f);
    while (gameObject()->activeInHierarchy()) {
        ChangeScale(Vector3(1, 1, 1), Vector3(1.15f, 1.15f, 1.15f), 0.6f);
        if (KagayakiEffect* k = kagayakiEffect.get()) k->ShowKagayaki({400, 120}, 1, 1.2f);
        co_await engine::Wait(3.0f);
    }
}

}  // namespace Orvik
