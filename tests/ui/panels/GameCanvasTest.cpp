/*
 * Loads the game scene as the game does and drives it frame by frame at 60 frames a second,
 * checking the title, the touch that starts a run and the fade around a reload. SetUp registers a
 * scene builder that counts its own calls, so a test can tell a finished reload from a fade still
 * under way. Panels and the fade image belong to the loaded scene and are looked up again through
 * their singletons at each use.
 */
#include <gtest/gtest.h>

#include "content/ui/GameCanvas.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTouch.h"
#include "framework/core/GameStructure.h"
#include "framework/game/ThisGameManager.h"
#include "progress/LevelManager.h"
#include "services/ads/OrvikAdManager.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/gauges/LevelGauge.h"
#include "ui/panels/FadeManager.h"
#include "ui/panels/PanelSwitcher.h"

using namespace engine;
using namespace Orvik;

namespace {
constexpr double kFrame = 1.0 / 60.0;

// The game scene's interface with the game manager, as a scene load builds them.
class GameCanvas : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        Screen::SetSize(540, 960);
        rt = std::make_unique<Runtime>();
        // Runs on every load of the scene, not just here: builds is 1 after SetUp and 2 after the
        // first reload.
        SceneManager::RegisterScene("Game", [this] {
            ++builds;
            content::BuildGameCanvas();
            GameObject::Create("GameManager")->AddComponent<ThisGameManager>();
        });
        rt->scenes().LoadNow("Game");
        // One frame lets the game manager start and bring the title up, so tests begin on the
        // first visible frame.
        Step();
    }
    void TearDown() override {
        // The scene goes first, while the storage set up by the base fixture is still there for
        // its objects.
        rt.reset();
        StorageTest::TearDown();
    }
    void Step(int n = 1) { rt->RunFrames(n, kFrame); }
    // Looks the panel up afresh on each call, since a pointer kept over a reload would belong to
    // the old scene.
    Panel* panel(PanelType t) { return PanelSwitcher::Instance()->GetPanel(t); }
    Image* fadeImage() { return FadeManager::Instance()->Background()->MyImage(); }

    std::unique_ptr<Runtime> rt;
    int builds = 0;
};
}  // namespace

TEST_F(GameCanvas, TheSceneStartsOnTheTitleOverTheRunAndFadesInFromBlack) {
    EXPECT_TRUE(panel(PanelType::Title)->IsActive());
    EXPECT_TRUE(panel(PanelType::Game)->IsActive());
    EXPECT_TRUE(fadeImage()->enabled());
    EXPECT_GT(fadeImage()->color.a, 0.9f) << "the first frame is still black";
    // Fifteen frames are a quarter of a second, enough for the fade-in to end and switch its image
    // off.
    Step(15);
    EXPECT_FALSE(fadeImage()->enabled());
    EXPECT_TRUE(UiTouch::IsTouchable(content::kStartAreaName));
    auto* gauge = GameObject::Find("LevelGauge")->GetComponent<LevelGauge>();
    // Levels count from zero and are shown one higher, so a new game at level 0 reads 1 and 2.
    EXPECT_EQ(gauge->currentLevelBlock->BlockText()->CurrentText(), "1");
    EXPECT_EQ(gauge->nextLevelBlock->BlockText()->CurrentText(), "2");
    EXPECT_EQ(GameObject::Find("CoinText")->GetComponent<TextParts>()->CurrentText(), "0");
    // The new game had the ad manager set up, filed with the managers.
    auto* ads = GameObject::FindObjectOfType<OrvikAdManager>();
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(ads->transform()->parent(), GameStructure::Managers());
}

TEST_F(GameCanvas, TouchingTheStartAreaStartsTheRunAtOnce) {
    // Waits out the fade-in, which would otherwise take the touch meant for the start area.
    Step(15);
    auto* promotion = GameObject::Find(content::kPublisherLayerName)->GetComponent<CanvasGroup>();
    EXPECT_EQ(promotion->alpha, 1.0f) << "the promotion and the terms are seen on the title";
    ASSERT_TRUE(UiTouch::Press(content::kStartAreaName));
    Step();
    EXPECT_FALSE(panel(PanelType::Title)->IsActive()) << "the run starts on touch-down, before any release";
    EXPECT_EQ(promotion->alpha, 0.0f) << "and goes with the title";
    EXPECT_FALSE(promotion->blocksRaycasts);
    EXPECT_TRUE(panel(PanelType::Game)->IsActive());
    EXPECT_FALSE(GameObject::Find(content::kStartAreaName)) << "the start area went down with the title";
    UiTouch::ReleaseAt({270, 480});
    Step();
    EXPECT_TRUE(panel(PanelType::Game)->IsActive());
}

TEST_F(GameCanvas, EveryReloadFadesToBlackFirstAndTheNewSceneFadesBackIn) {
    Step(15);
    ThisGameManager::Instance()->Retry();
    // Stops part of the way through the fade-out: the image is already on, but the scene has not
    // been replaced.
    Step(5);
    EXPECT_TRUE(fadeImage()->enabled());
    EXPECT_FALSE(UiTouch::IsTouchable(content::kStartAreaName))
        << "the fade takes the touches while it comes";
    // The result is ignored on purpose, because the fade is expected to swallow this touch. The
    // check is that the title stays up.
    UiTouch::Press(content::kStartAreaName);
    Step();
    EXPECT_TRUE(panel(PanelType::Title)->IsActive()) << "no run starts behind the fade";
    UiTouch::ReleaseAt({270, 480});
    Step();
    EXPECT_EQ(builds, 1);
    const float before = fadeImage()->color.a;
    EXPECT_GT(before, 0.5f);
    int frames = 0;
    // The limit of 20 frames ends the loop even if the reload never comes. Seven frames have
    // passed since Retry, so at most 8 more puts the reload within 15 frames, a quarter of a
    // second.
    while (builds == 1 && frames < 20) {
        EXPECT_TRUE(fadeImage()->enabled());
        Step();
        ++frames;
    }
    EXPECT_EQ(builds, 2) << "reloaded once the screen was black";
    EXPECT_LE(frames, 8);
    Step();
    EXPECT_TRUE(fadeImage()->enabled());
    EXPECT_GT(fadeImage()->color.a, 0.9f) << "the new scene begins black";
    Step(15);
    EXPECT_FALSE(fadeImage()->enabled());
    EXPECT_TRUE(panel(PanelType::Title)->IsActive());
}
