#pragma once
// The score and coin parts of the game scene's interface: the templates the score observers copy
// ("OrvikPrefabs/Ui/CurrentScoreText", "OrvikPrefabs/Ui/BestScore", "OrvikPrefabs/Ui/AddScoreText",
// "OrvikPrefabs/Ui/UiSpawner"), and the coin balance texts listening to the money manager.

namespace engine {
class GameObject;
}

namespace content {

// Registers the four score templates with the current runtime's resources; once per runtime.
void RegisterScoreTemplates();
// Every coin balance text under `root` (inactive ones too) shows the money manager's balance now and
// on every change, for as long as it lives.
void BindCoinTexts(engine::GameObject* root);

}  // namespace content
