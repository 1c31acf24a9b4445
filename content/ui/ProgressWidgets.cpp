#include "content/ui/ProgressWidgets.h"

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progress/BestScoreObserver.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreObserver.h"
#include "ui/parts/TextParts.h"
#include "ui/texts/CurrentCoinText.h"

namespace content {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

namespace {

// The score texts hang from a point a little below the top edge, so the observers' offsets put the run
// score under the level gauge and the best score under the run score.
constexpr Vector2 kScoreAnchor{0.5f, 0.92f};
const Color kOutline = Color(0.1f, 0.12f, 0.22f, 1.0f);

// White, bold, outlined, like the rest of the interface; touches go through to the start area.
GameObject* TextTemplate(const std::string& name, Vector2 anchor, Vector2 size, const std::string& text,
                         float fontSize) {
    GameObject* go = GameObject::CreateTemplate(name);
    RectTransform::Of(go)->Place(anchor, {0, 0}, size);
    auto* t = go->AddComponent<Text>();
    t->SetText(text);
    t->SetFontSize(fontSize);
    t->SetAlignment(TextAnchor::MiddleCenter);
    t->color = Color::white();
    t->outline = true;
    t->outlineColor = kOutline;
    t->outlineWidth = fontSize * 0.07f;
    t->raycastTarget = false;
    return go;
}

GameObject* BuildCurrentScoreText() {
    GameObject* go = TextTemplate("CurrentScoreText", kScoreAnchor, {900, 150}, "0", 108);
    go->AddComponent<Orvik::TextParts>();
    return go;
}

GameObject* BuildBestScore() {
    GameObject* go = TextTemplate("BestScore", kScoreAnchor, {900, 90}, "Best : ", 56);
    go->AddComponent<Orvik::TextParts>()->languageKey = "title.best";
    return go;
}

// Two lines: a near miss puts its words over the amount.
GameObject* BuildAddScoreText() {
    GameObject* go = TextTemplate("AddScoreText", {0.5f, 0.5f}, {700, 220}, "+1", 72);
    go->GetComponent<Text>()->color = Color::Hex(0xFFE45C);
    go->AddComponent<Orvik::TextParts>();
    return go;
}

GameObject* BuildUiSpawner() {
    GameObject* go = GameObject::CreateTemplate("UiSpawner");
    RectTransform::Of(go)->Stretch();
    go->AddComponent<Orvik::Spawner>();
    return go;
}

}  // namespace

void RegisterScoreTemplates() {
    if (engine::Resources::Exists(Orvik::ScoreObserver::kScoreTextPath)) return;
    engine::Resources::RegisterTemplate(Orvik::ScoreObserver::kScoreTextPath, BuildCurrentScoreText);
    engine::Resources::RegisterTemplate(Orvik::BestScoreObserver::kBestScorePath, BuildBestScore);
    engine::Resources::RegisterTemplate(Orvik::ScoreObserver::kAddScoreTextPath, BuildAddScoreText);
    engine::Resources::RegisterTemplate(Orvik::ScoreObserver::kUiSpawnerPath, BuildUiSpawner);
}

void BindCoinTexts(GameObject* root) {
    if (!root) return;
    Orvik::MoneyManager* money = Orvik::MoneyManager::Instance();
    if (!money) return;
    for (Orvik::CurrentCoinText* text : root->GetComponentsInChildren<Orvik::CurrentCoinText>(true)) {
        text->UpdateCoin(money->CurrentAmount());
        // Both live for one scene; the handle answers missing if the text goes first.
        money->onUpdateAmountAction +=
            [coinText = engine::Ref<Orvik::CurrentCoinText>(text)](int64_t balance) {
                if (Orvik::CurrentCoinText* t = coinText.get()) t->UpdateCoin(balance);
            };
    }
}

}  // namespace content
