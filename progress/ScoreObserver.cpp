/*
 * Writes the running score into a text on the game panel and shows short-lived captions for gains
 * tied to a world position. The Notify forms with a position refresh the total and go on to
 * ShowAddValue, which takes the amount from ScoreManager rather than from an argument, so the
 * manager must record the gain first. Awake fills in the text and the caption spawner when the
 * scene has none, and either can be absent without stopping the other.
 */
#include "progress/ScoreObserver.h"

#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "progress/PanelTextTemplate.h"
#include "progress/ScoreManager.h"

namespace Orvik {

using engine::Vector3;

namespace {
constexpr float kPlainHoldSeconds = 0.75f;
constexpr float kPlainShrinkSeconds = 0.2f;
constexpr float kMessageHoldSeconds = 1.0f;
constexpr float kMessageShrinkSeconds = 0.1f;
constexpr float kMessageScale = 0.7f;
constexpr float kMessageMaxTilt = 10.0f;
}  // namespace

void ScoreObserver::OnCloned(const engine::CloneMap& map) {
    scoreText = map.Map(scoreText);
    addScoreTextSpawner = map.Map(addScoreTextSpawner);
}

void ScoreObserver::Awake() {
    if (!scoreText) scoreText = PlaceTextOnPanel(kScoreTextPath, PanelType::Game, {0, -275});
    if (!addScoreTextSpawner) {
        engine::GameObject* spawnerTemplate = engine::Resources::Load(kUiSpawnerPath);
        engine::GameObject* captionTemplate = engine::Resources::Load(kAddScoreTextPath);
        PanelSwitcher* panels = PanelSwitcher::Instance();
        Panel* game = panels ? panels->GetPanel(PanelType::Game) : nullptr;
        // Both templates are checked before anything is instantiated. When both are missing, the
        // log names only the spawner.
        if (!spawnerTemplate || !captionTemplate) {
            engine::Debug::LogError(std::string("error. has't ") +
                                    (spawnerTemplate ? kAddScoreTextPath : kUiSpawnerPath) + " in resources");
        } else if (game) {
            engine::GameObject* copy = engine::Instantiate(spawnerTemplate);
            copy->transform()->SetParent(game->transform(), false);
            copy->transform()->SetLocalScale(Vector3{1, 1, 1});
            if (Spawner* spawner = copy->GetComponent<Spawner>()) {
                spawner->Init(SpawnerType::Null, captionTemplate);
                addScoreTextSpawner = spawner;
            } else {
                engine::Debug::LogError(std::string("error. ") + kUiSpawnerPath + " has no spawner");
                engine::Destroy(copy);
            }
        }
    }
}

void ScoreObserver::Notify() {
    if (!scoreText) return;
    if (ScoreManager* score = ScoreManager::Instance())
        scoreText->UpdateText(std::to_string(score->CurrentScore()));
}

void ScoreObserver::Notify(const Vector3& worldPos) {
    Notify();
    ShowAddValue(worldPos, nullptr);
}

void ScoreObserver::Notify(const Vector3& worldPos, const std::string& message) {
    Notify();
    ShowAddValue(worldPos, &message);
}

void ScoreObserver::ShowAddValue(const Vector3& worldPos, const std::string* message) {
    ScoreManager* score = ScoreManager::Instance();
    // These checks and the camera check below come before Pop, so no caption is taken from the
    // spawner when it could not be placed.
    if (!score || score->AdditionalScore() == 0 || !addScoreTextSpawner) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Transform* node = addScoreTextSpawner->Pop();
    TextParts* caption = node ? node->gameObject()->GetComponent<TextParts>() : nullptr;
    if (!caption) {
        if (node) node->gameObject()->SetActive(false);
        return;
    }
    // The world point is projected once, and nothing here follows it afterwards.
    caption->MovePosition(camera->WorldToScreenPoint(worldPos));
    const std::string amount = "+" + std::to_string(score->AdditionalScore());
    float hold = kPlainHoldSeconds, shrink = kPlainShrinkSeconds;
    if (message) {
        // Both branches set the scale because an earlier use ended by shrinking the caption to
        // zero width and height; a reused one would otherwise hold at that size.
        caption->ChangeScale(Vector3{kMessageScale, kMessageScale, kMessageScale});
        caption->Rotate(Vector3{0, 0, engine::Random::Range(-kMessageMaxTilt, kMessageMaxTilt)});
        caption->UpdateText(*message + "\n" + amount);
        hold = kMessageHoldSeconds;
        shrink = kMessageShrinkSeconds;
    } else {
        caption->ChangeScale(Vector3{1, 1, 1});
        // Captions are pooled: one that was tilted for a near miss stands upright again.
        caption->Rotate(Vector3{0, 0, 0});
        caption->UpdateText(amount);
    }
    // The hold is a scale animation that stays where it is, so the shrink follows it on the same driver.
    const Vector3 scale = caption->LocalScale();
    // The inner callback needs the shrink time after this method has returned, so it is captured
    // by value. A plain caption lasts 0.75 + 0.2 = 0.95 seconds, one with a message 1.0 + 0.1 =
    // 1.1, and is then deactivated.
    caption->ChangeScale(scale, scale, hold, [caption, shrink] {
        caption->ChangeScale(Vector3{0, 0, 1}, shrink, [caption] { caption->Deactivate(); });
    });
}

}  // namespace Orvik
