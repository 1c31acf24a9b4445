/*
 * Builds gauge widgets by hand on a canvas, steps the runtime in sixtieths of a second and checks
 * fill amounts, bar scale, colours and level numbers. The fixture holds one Runtime on top of the
 * storage fixture, and its helpers create objects under the current canvas, so replacing the
 * runtime means replacing the canvas too. Level gauge tests create the LevelManager, and where
 * needed the EnvironmentManager, before Activate, which takes the texts and colours from them.
 * Later progress goes in through the LevelManager and is read back from the bar's horizontal
 * scale.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "course/environment/EnvironmentManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/LevelManager.h"
#include "services/storage/IOUtility.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/gauges/GaugeParts.h"
#include "ui/gauges/LevelGauge.h"
#include "ui/gauges/ReviveGauge.h"

using namespace engine;
using namespace Orvik;

namespace {
// Frame counts turn into seconds through this: Step(30) is half a second.
constexpr double kFrame = 1.0 / 60.0;

class Gauges : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        rt = std::make_unique<Runtime>();
        Screen::SetSize(540, 960);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // Undoes SetUp in reverse, so the runtime and its objects are gone before the storage beneath
    // them is taken down.
    void TearDown() override {
        rt.reset();
        StorageTest::TearDown();
    }
    // A null parent means the canvas. Passing false to SetParent keeps the local values instead of
    // the world position.
    GameObject* Node(const std::string& name, Transform* parent) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(parent ? parent : canvas->transform(), false);
        RectTransform::Of(go)->SetSizeDelta({200, 40});
        return go;
    }
    // T is added after the Image on the same object, and the caller gets the T back.
    template <class T>
    T* ImageWidget(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = Node(name, parent);
        go->AddComponent<Image>();
        return go->AddComponent<T>();
    }
    // Face and shadow are linked through fields, but the label is not; tests reach it through
    // BlockText(), which makes sense only for blocks built with text.
    GaugeBlock* Block(const std::string& name, bool withText) {
        GameObject* go = Node(name, nullptr);
        auto* shadow = ImageWidget<ImageParts>(name + "Shadow", go->transform());
        auto* face = ImageWidget<ImageParts>(name + "Face", go->transform());
        if (withText) {
            GameObject* label = Node(name + "Text", go->transform());
            label->AddComponent<Text>();
            label->AddComponent<TextParts>();
        }
        auto* block = go->AddComponent<GaugeBlock>();
        block->blockImage = face;
        block->shadowImage = shadow;
        return block;
    }
    // Only builds and links the parts. Activate is left to the test, so that managers and colours
    // can be put in place first.
    LevelGauge* MakeLevelGauge() {
        GaugeBlock* bar = Block("Bar", false);
        GaugeBlock* current = Block("Current", true);
        GaugeBlock* next = Block("Next", true);
        GameObject* go = Node("LevelGauge", nullptr);
        go->AddComponent<Image>();
        auto* gauge = go->AddComponent<LevelGauge>();
        gauge->gaugeBlock = bar;
        gauge->currentLevelBlock = current;
        gauge->nextLevelBlock = next;
        return gauge;
    }
    void Step(int frames = 1) { rt->RunFrames(frames, kFrame); }

    std::unique_ptr<Runtime> rt;
    Canvas* canvas = nullptr;
};
}  // namespace

TEST_F(Gauges, AnimatedFillIsALinearBlendThatTheNextFillCutsShort) {
    auto* gauge = ImageWidget<GaugeParts>("Hold");
    auto* fill = ImageWidget<ImageParts>("Fill", gauge->transform());
    gauge->fillArea = fill;
    gauge->UpdateFillAmount(0.0f);
    int first = 0, second = 0;
    gauge->UpdateFillAmount(1.0f, 1.0f, [&] { ++first; });
    Step(30);
    // Thirty frames of a one second fill give 0.5. The expected value sits one frame higher with a
    // tolerance of 0.02, so it does not matter whether the starting frame already counts.
    EXPECT_NEAR(gauge->FillAmount(), 0.5f + 1.0f / 60.0f, 0.02f);
    EXPECT_EQ(fill->FillAmount(), gauge->FillAmount()) << "the fill image carries the amount";
    // The 40 frames that follow last 0.67 s, enough for this 0.5 s fill and also for the rest of
    // the first one. The first callback staying at zero therefore shows that its fill was dropped,
    // not just late.
    gauge->UpdateFillAmount(0.2f, 0.5f, [&] { ++second; });
    Step(40);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_NEAR(gauge->FillAmount(), 0.2f, 1e-6f);

    int same = 0;
    // The gauge already stands at 0.2, so this call never reports. The next one clamps 1.7 to 1
    // and does, which leaves the count at 1.
    gauge->UpdateFillAmount(0.2f, 0.5f, [&] { ++same; });
    gauge->UpdateFillAmount(1.7f, 0, [&] { ++same; });
    EXPECT_EQ(gauge->FillAmount(), 1.0f) << "clamped, and a zero duration fills at once";
    Step();
    EXPECT_EQ(same, 1) << "an amount already reached reports nothing";

    // A reset goes back to minValue, not to zero.
    gauge->minValue = 0.1f;
    gauge->ResetFillAmount();
    EXPECT_NEAR(gauge->FillAmount(), 0.1f, 1e-6f);
    gauge->UpdateFullFillAmount();
    EXPECT_EQ(gauge->FillAmount(), 1.0f);
}

TEST_F(Gauges, TheReviveRingEmptiesWithTheCountDown) {
    auto* ring = ImageWidget<ReviveGauge>("Ring");
    ring->InitFillAmount();
    EXPECT_EQ(ring->FillAmount(), 1.0f);
    // The arguments are the limit and the time left: 2.5 / 10 gives 0.25.
    ring->UpdateFillAmount(10.0f, 2.5f);
    EXPECT_NEAR(ring->FillAmount(), 0.25f, 1e-6f);
    ring->UpdateFillAmount(10.0f, -0.3f);
    EXPECT_EQ(ring->FillAmount(), 0.0f) << "the frame of the time-out goes below zero";
    // Dividing 3 by a zero limit would give infinity, which a clamp would turn into a full ring,
    // so this case needs its own answer.
    ring->UpdateFillAmount(0.0f, 3.0f);
    EXPECT_EQ(ring->FillAmount(), 0.0f) << "no limit, no ring";
}

TEST_F(Gauges, TheLevelGaugeShowsTheLevelsAroundTheBar) {
    // The stored level counts from zero: 41 shows 42 as the current level and 43 as the next. The
    // last case checks that the number may grow to five digits.
    struct Case {
        int stored;
        const char* current;
        const char* next;
    } cases[] = {{0, "1", "2"}, {41, "42", "43"}, {9998, "9999", "10000"}};
    for (const Case& c : cases) {
        HyperCasual::IOUtility::PlayerPrefs::SaveEncryptedInt(LevelManager::Key, c.stored);
        // Assigning the new runtime directly would construct it while the old one still exists.
        rt.reset();  // one runtime at a time
        rt = std::make_unique<Runtime>();
        // The old canvas belonged to the destroyed runtime, and MakeLevelGauge parents its parts
        // to this pointer.
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        LevelGauge* gauge = MakeLevelGauge();
        gauge->Activate();
        EXPECT_EQ(gauge->currentLevelBlock->BlockText()->CurrentText(), c.current) << c.stored;
        EXPECT_EQ(gauge->nextLevelBlock->BlockText()->CurrentText(), c.next) << c.stored;
        EXPECT_EQ(gauge->gaugeBlock->LocalScale().x, 0.0f) << "an empty bar";
    }
}

TEST_F(Gauges, TheLevelsWorldColoursTheGaugeAndItsNumbers) {
    GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    Environment world;
    world.levelGaugeColor = Color(1.0f, 0.8f, 0.4f, 1);
    world.levelGaugeTextColor = Color(0.1f, 0.2f, 0.3f, 1);
    GameObject* holder = GameObject::Create("EnvironmentManager");
    holder->SetActive(false);  // the scene sets the environment before the manager wakes
    holder->AddComponent<EnvironmentManager>()->myEnvironment = &world;
    holder->SetActive(true);
    LevelGauge* gauge = MakeLevelGauge();
    gauge->Activate();
    EXPECT_EQ(gauge->currentLevelBlock->blockImage->MyColor(), world.levelGaugeColor);
    const Color shadow = gauge->gaugeBlock->shadowImage->MyColor();
    // The shadow is the face colour less 0.3 in each channel: red 1.0 gives 0.7 and blue 0.4 gives
    // 0.1.
    EXPECT_NEAR(shadow.r, 0.7f, 1e-5f);
    EXPECT_NEAR(shadow.b, 0.1f, 1e-5f);
    EXPECT_EQ(gauge->nextLevelBlock->BlockText()->TextColor(), world.levelGaugeTextColor);
}

TEST_F(Gauges, TheBarFollowsTheCourseProgressAndTheShadowIsDarker) {
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    LevelGauge* gauge = MakeLevelGauge();
    // With no EnvironmentManager in the scene, the gauge's own colour applies.
    gauge->gaugeColor = Color(0.5f, 0.8f, 1.0f, 1);
    gauge->Activate();
    EXPECT_EQ(gauge->gaugeBlock->blockImage->MyColor(), Color(0.5f, 0.8f, 1.0f, 1));
    EXPECT_EQ(gauge->nextLevelBlock->shadowImage->MyColor(), Color(0.2f, 0.5f, 0.7f, 1));

    levels->UpdateProgress(0.4f);
    // Eight frames are 0.13 s, about half way. The bounds below are wide, so they do not tie the
    // bar to a particular easing.
    Step(8);  // part of the 0.25 s
    const float midway = gauge->gaugeBlock->LocalScale().x;
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.4f);
    // Brings the total to 28 frames, 0.47 s, well past the end of the animation.
    Step(20);
    EXPECT_NEAR(gauge->gaugeBlock->LocalScale().x, 0.4f, 1e-5f);
    levels->UpdateProgress(1.5f);
    Step(20);
    EXPECT_NEAR(gauge->gaugeBlock->LocalScale().x, 1.0f, 1e-5f) << "clamped to a full bar";
}
