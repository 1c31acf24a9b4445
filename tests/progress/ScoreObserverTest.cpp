/*
 * Checks the score texts on the real game canvas: the running score, the pooled captions that pop
 * up where points were won, and the best score on the title. Load() builds camera, canvas and
 * templates, then runs Init() and opens the panels, so level, best score and any localisation must
 * be set before it. The observers are then reached through the ScoreManager that owns the
 * references to them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/ui/GameCanvas.h"
#include "content/ui/ProgressWidgets.h"
#include "engine/core/Camera.h"
#include "progress/BestScoreObserver.h"
#include "progress/LevelManager.h"
#include "progress/ScoreManager.h"
#include "progress/ScoreObserver.h"
#include "services/storage/IOUtility.h"
#include "tests/progress/ProgressFixture.h"
#include "ui/panels/PanelSwitcher.h"

using namespace engine;
using namespace Orvik;
using Prefs = HyperCasual::IOUtility::PlayerPrefs;

namespace {

// The game scene's interface with its score templates, and a camera looking down the course.
class ScoreTexts : public testing_support::ProgressTest {
  protected:
    // One frame is stepped before the panels are switched. ShowEvent() adds the game panel without
    // closing the title, which the best score test relies on when it expects the title to be up.
    ScoreManager* Load() {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        cameraObject->transform()->SetPosition({0, 9, -9});
        content::BuildGameCanvas();
        content::RegisterScoreTemplates();
        ScoreManager* score = ScoreManager::Instance();
        score->Init();
        rt->Step(1.0 / 60);
        PanelSwitcher::Instance()->SwitchEvent(PanelType::Title);
        PanelSwitcher::Instance()->ShowEvent(PanelType::Game);
        return score;
    }
    ScoreObserver* Observer(ScoreManager* score) {
        return dynamic_cast<ScoreObserver*>(score->scoreObserver.get());
    }
    std::vector<Transform*> Captions(ScoreManager* score) {
        return Observer(score)->addScoreTextSpawner->GetCurrentActiveObjList();
    }
    Camera* camera = nullptr;
};

TEST_F(ScoreTexts, BurstsShowTheirCaptionWhereTheyHappened) {
    // The order of the rows matters, because they share one scene and one caption pool. The second
    // row gets the caption the first one tilted and scaled to 0.7, so both must be set anew for
    // it.
    struct Case {
        int value;
        std::string message;
        std::optional<std::string> caption;
        float scale;
    } cases[] = {
        {1, "near miss", "near miss\n+1", 0.7f},
        {5, "", "+5", 1.0f},  // the tilted caption of the near miss again, upright
        {0, "", std::nullopt, 0},
        {0, "near miss", std::nullopt, 0},
    };
    ScoreManager* score = Load();
    const Vector3 where{1, 0, 6};
    for (const Case& c : cases) {
        const int before = score->CurrentScore();
        score->Increase(c.value, where, c.message);
        // The running total changes at once, without a frame: 0 + 1 gives "1", then 1 + 5 gives
        // "6". Zero increases leave it at "6".
        EXPECT_EQ(Observer(score)->scoreText->CurrentText(), std::to_string(before + c.value));
        std::vector<Transform*> shown = Captions(score);
        if (!c.caption) {
            EXPECT_TRUE(shown.empty()) << "a zero increase shows no caption";
            continue;
        }
        ASSERT_EQ(shown.size(), 1u) << *c.caption;
        auto* caption = shown[0]->gameObject()->GetComponent<TextParts>();
        EXPECT_EQ(caption->CurrentText(), *c.caption);
        EXPECT_FLOAT_EQ(caption->LocalScale().x, c.scale);
        float tilt = shown[0]->localEulerAngles().z;
        // Euler angles may come back as 0 to 360, so a tilt of -8 degrees reads as 352; 352 - 360
        // gives -8 again, which can be compared with the limit.
        if (tilt > 180) tilt -= 360;
        EXPECT_LE(std::abs(tilt), c.message.empty() ? 0.001f : 10.0f);
        // The caption has to sit at the screen point of the world position given to Increase(), as
        // seen by the camera made in Load().
        const Vector3 screen = camera->WorldToScreenPoint(where);
        EXPECT_NEAR(shown[0]->position().x, screen.x, 0.01f);
        EXPECT_NEAR(shown[0]->position().y, screen.y, 0.01f);
        // Held, shrunk away and back in the pool within about a second.
        rt->RunFrames(45);
        // 45 frames are 0.75 s and the caption is still up; 30 more make 1.25 s and it must be
        // gone. The next row needs that, as it counts the active captions from zero.
        EXPECT_EQ(Captions(score).size(), 1u) << "still held: " << *c.caption;
        rt->RunFrames(30);
        EXPECT_TRUE(Captions(score).empty()) << *c.caption;
    }
    EXPECT_EQ(Observer(score)->addScoreTextSpawner->MadeCount(), 1) << "captions are reused";
}

TEST_F(ScoreTexts, TheBestScoreShowsOnTheTitleFromTheSecondLevelOn) {
    struct Case {
        int level;
        bool localised;
        std::optional<std::string> shown;
    } cases[] = {
        {0, false, std::nullopt},
        {1, false, "Best : 250"},
        {7, true, "最佳 : 250"},
    };
    for (const Case& c : cases) {
        Prefs::SaveEncryptedInt(LevelManager::Key, c.level);
        Prefs::SaveEncryptedInt(ScoreManager::BestScoreKey, 250);
        // The hook is shared by all texts, so it is set just for the row that needs it, before
        // Load() builds the text.
        if (c.localised)
            BaseTextParts::Localize = [](const std::string& key) {
                return key == "title.best" ? std::string("最佳 : ") : key;
            };
        NewScene();
        ScoreManager* score = Load();
        // The text was composed during Load() and keeps its words, so the hook can go before the
        // checks and does not reach later rows or tests.
        BaseTextParts::Localize = nullptr;
        EXPECT_TRUE(score->scoreObserver) << c.level;
        auto* best = dynamic_cast<BestScoreObserver*>(score->bestScoreObserver.get());
        // At level 0 there must be no best score observer at all, not just a hidden one; the
        // ordinary score observer is there at each level.
        ASSERT_EQ(best != nullptr, c.shown.has_value()) << c.level;
        if (!best) continue;
        EXPECT_EQ(best->scoreText->CurrentText(), *c.shown);
        EXPECT_TRUE(best->scoreText->gameObject()->activeInHierarchy()) << "the title is up";
        EXPECT_EQ(best->transform()->parent()->gameObject()->name(), "Observers");
    }
}

}  // namespace
