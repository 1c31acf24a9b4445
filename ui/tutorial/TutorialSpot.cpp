/*
 * Takes a road sign from grey to flashing and back, driven by the player's trigger events. Enter
 * or stay calls Show, which whitens the pictures and starts Flash; exit calls Hide, as does
 * TutorialTimeStop after its release. Both share isShow, so whichever Hide comes second does
 * nothing.
 */
#include "ui/tutorial/TutorialSpot.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"

namespace Orvik {

namespace {
const engine::Color kGray = engine::Color(0.5f, 0.5f, 0.5f, 1);
}

void TutorialSpot::OnCloned(const engine::CloneMap& map) {
    for (auto& image : imageList) image = map.Map(image);
    cor = {};
}

void TutorialSpot::Awake() {
    Tint(kGray);
}

void TutorialSpot::Tint(engine::Color color) {
    for (auto& image : imageList)
        if (engine::SpriteRenderer* r = image.get()) r->color = color;
}

void TutorialSpot::OnTriggerEnter(engine::Collider* other) {
    if (other && other->CompareTag("Player")) Show();
}

void TutorialSpot::OnTriggerStay(engine::Collider* other) {
    // Without the isShow check, each stay call would restart Flash and hold it on its first
    // picture.
    if (other && other->CompareTag("Player") && !isShow) Show();
}

void TutorialSpot::OnTriggerExit(engine::Collider* other) {
    if (other && other->CompareTag("Player")) Hide();
}

void TutorialSpot::Show() {
    isShow = true;
    Tint(engine::Color::white());
    // Two Flash coroutines would switch the same renderers against each other.
    if (cor.IsRunning()) StopCoroutine(cor);
    if (gameObject()->activeInHierarchy()) cor = StartCoroutine(Flash());
}

void TutorialSpot::Hide() {
    if (!isShow) return;
    isShow = false;
    if (cor.IsRunning()) StopCoroutine(cor);
    Tint(kGray);
    // Once learnt, the sign stays grey even if the car comes back over it.
    if (auto* trigger = GetComponent<engine::Collider>()) trigger->SetEnabled(false);
}

void TutorialSpot::ShowPicture(bool firstPair) {
    // With firstPair true, images 0 and 2 are enabled and 1 and 3 disabled; false swaps them.
    for (size_t i = 0; i < imageList.size(); ++i)
        if (engine::SpriteRenderer* r = imageList[i].get()) r->SetEnabled((i % 2 == 0) == firstPair);
}

// Real time: the sign keeps flashing while the lesson has stopped the clock.
engine::Routine TutorialSpot::Flash() {
    bool sign = false;
    while (true) {
        ShowPicture(sign);
        co_await engine::WaitRealtime(kFirstSeconds);
        ShowPicture(!sign);
        co_await engine::WaitRealtime(kSecondSeconds);
        // The flip makes the next round open with the picture already showing, so after the first
        // 0.25 s each picture stays for 0.7 + 0.25 = 0.95 s.
        sign = !sign;
    }
}

}  // namespace Orvik
