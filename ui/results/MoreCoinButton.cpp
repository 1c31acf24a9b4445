/*
 * Shows the coin offer's price and repeats a pulse and a shine sweep until the button goes down.
 */
#include "ui/results/MoreCoinButton.h"

#include <string>

#include "camera/effects/KagayakiEffect.h"

namespace Orvik {

void MoreCoinButton::OnCloned(const engine::CloneMap& map) {
    ButtonParts::OnCloned(map);
    priceText = map.Map(priceText);
    kagayakiEffect = map.Map(kagayakiEffect);
    appealCor = {};
}

void MoreCoinButton::ShowButton(int price) {
    myPrice = price;
    if (TextParts* t = priceText.get()) t->UpdateText(std::to_string(price));
    // Ending the old loop first keeps a repeated call from running two pulses at once.
    Stop();
    if (gameObject()->activeInHierarchy()) appealCor = StartCoroutine(Appeal());
}

void MoreCoinButton::Stop() {
    if (appealCor.IsRunning()) StopCoroutine(appealCor);
}

void MoreCoinButton::OnDeactivate() {
    Stop();
    if (KagayakiEffect* shine = kagayakiEffect.get()) shine->ResetPos();
    ButtonParts::OnDeactivate();
}

engine::Routine MoreCoinButton::Appeal() {
    co_await engine::NextFrame();
    while (IsActive()) {
        // Each pass starts again from scale 1, so pulses do not build up, and the 0.6 second pulse
        // ends well within the 3 second wait.
        ChangeScale(Vector3{1, 1, 1}, Vector3{kPulseScale, kPulseScale, 1}, kPulseSeconds);
        if (KagayakiEffect* shine = kagayakiEffect.get()) {
            shine->ChangeSize({350, 120});
            shine->ChangeKagayaki(kShineSeconds);
        }
        co_await engine::Wait(kBetweenSeconds);
    }
}

}  // namespace Orvik
