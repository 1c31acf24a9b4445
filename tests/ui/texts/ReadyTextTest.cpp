/*
 * Checks the text that the progress and coin labels show for given values. Each label is built by
 * Make under a canvas, fed through its update method or by activation, and read back with
 * CurrentText. The wording passes through the static Localize hook, which one test replaces and
 * TearDown clears.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "progress/LevelManager.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/texts/CurrentCoinText.h"
#include "ui/texts/CurrentProgressText.h"

using namespace engine;
using namespace Orvik;

namespace {
class ReadyTexts : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        rt = std::make_unique<Runtime>();
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    void TearDown() override {
        // The hook is static and outlives the fixture, so a translation left in it would change
        // the texts of later tests.
        BaseTextParts::Localize = nullptr;
        rt.reset();
        StorageTest::TearDown();
    }
    template <class T>
    T* Make(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetParent(canvas->transform(), false);
        // The text component goes on first, so it is already there when the label is added.
        go->AddComponent<Text>();
        return go->AddComponent<T>();
    }
    std::unique_ptr<Runtime> rt;
    Canvas* canvas = nullptr;
};
}  // namespace

// The percentage is cut, not rounded: 0.146 gives 14 and 0.999 gives 99, so 100% appears only when
// the course is complete.
TEST_F(ReadyTexts, ProgressIsWholePercentsWithTheLocalisedSuffix) {
    auto* progress = Make<CurrentProgressText>("Progress");
    struct Case {
        float rate;
        const char* text;
    } cases[] = {
        {0, "0% Completed"}, {0.146f, "14% Completed"}, {0.999f, "99% Completed"}, {1, "100% Completed"}};
    for (const Case& c : cases) {
        progress->UpdateProgress(c.rate);
        EXPECT_EQ(progress->CurrentText(), c.text) << c.rate;
    }
    BaseTextParts::Localize = [](const std::string& key) {
        // Keys other than the suffix come back unchanged. The percent sign is part of the
        // translated suffix, so the label itself adds only the number.
        return key == CurrentProgressText::kCompletedKey ? std::string("% 達成!") : key;
    };
    progress->UpdateProgress(0.5f);
    EXPECT_EQ(progress->CurrentText(), "50% 達成!");
}

TEST_F(ReadyTexts, ProgressComingUpShowsHowFarTheCourseGot) {
    auto* levels = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    auto* progress = Make<CurrentProgressText>("Progress");
    // The label is down while the progress changes, so activation has to fetch 0.62 from the level
    // manager by itself.
    progress->Deactivate();
    levels->UpdateProgress(0.62f);
    progress->Activate();
    EXPECT_EQ(progress->CurrentText(), "62% Completed");
}

TEST_F(ReadyTexts, TheCoinBalanceIsADecimalNumber) {
    auto* coins = Make<CurrentCoinText>("Coins");
    coins->UpdateCoin(0);
    EXPECT_EQ(coins->CurrentText(), "0");
    // A large value shows that no digit grouping is added.
    coins->UpdateCoin(1000000);
    EXPECT_EQ(coins->CurrentText(), "1000000");
}
