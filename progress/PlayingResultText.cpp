/*
 * Display places the amount over the player and starts Rise, the coroutine that moves and fades it
 * once per frame. A new Display takes over from a rise still running. At the end the object
 * switches itself off.
 */
#include "progress/PlayingResultText.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Orvik {

void PlayingResultText::OnCloned(const engine::CloneMap& map) {
    TextParts::OnCloned(map);
    displayCor = {};
}

void PlayingResultText::OnActivate() {
    TextParts::OnActivate();
    ChangeScale(Vector3{1, 1, 1});
    if (!playerTrans) {
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
            playerTrans = player->transform();
    }
}

void PlayingResultText::Display(int value) {
    const engine::Transform* player = playerTrans.get();
    engine::Camera* camera = engine::Camera::main();
    if (!player || !camera) return;
    const Vector3 screen = camera->WorldToScreenPoint(player->position() + Vector3::up() * kAbovePlayer);
    MovePosition(Vector3{screen.x, screen.y, 0});
    UpdateText("+" + std::to_string(value));
    ChangeTextColor(Color::white());
    // Two rises at once would both write position and colour, so the old one stops first.
    if (displayCor.IsRunning()) StopCoroutine(displayCor);
    // Read after MovePosition, so the rise starts from the new place.
    displayCor = StartCoroutine(Rise(MyAnchoredPos()));
}

engine::Routine PlayingResultText::Rise(Vector2 from) {
    const Color start = Color::white();
    const Color end = Color(1, 1, 1, 0);
    for (float t = 0; t < kSeconds; t += engine::Time::deltaTime()) {
        const float rate = t / kSeconds;
        // At t = 0.25 the rate is 0.5; a curve value of 0.5 lifts the text by 35.
        MovePositionOnAnchor(from + Vector2{0, kRise * riseCurve.Evaluate(rate)});
        ChangeTextColor(Color::Lerp(start, end, fadeCurve.Evaluate(rate)));
        co_await engine::NextFrame();
    }
    // The loop ends without drawing rate 1, so the end state is set here.
    MovePositionOnAnchor(from + Vector2{0, kRise});
    ChangeTextColor(end);
    gameObject()->SetActive(false);
}

}  // namespace Orvik
