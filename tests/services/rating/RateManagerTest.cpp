/*
 * Plays the rating prompt from the question to the stored answer, with simulated touches, frames
 * of fixed length and a clock that moves only when a test moves it. RateManager decides whether to
 * ask and keeps the answer, while the dialog it puts up gathers the score. The manager, clock,
 * locale and translator are shared by the whole program, so the fixture puts them back after each
 * test. Tests run frames between a touch and the checks on its outcome.
 */
#include "services/rating/RateManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTouch.h"
#include "platform/device/AddressOpener.h"
#include "services/rating/RateDialog.h"
#include "services/storage/IOUtility.h"
#include "services/storage/PlatformLogBridge.h"
#include "tests/services/storage/StorageFixture.h"
#include "ui/localization/DeviceLocale.h"
#include "ui/localization/LanguageTranslater.h"

using namespace HyperCasual::Rating;
using namespace std::chrono;

namespace {

class RateTest : public testing_support::StorageTest {
  protected:
    void SetUp() override {
        StorageTest::SetUp();
        engine::Screen::SetSize(540, 960);
        // With launching off, opening the store page leaves only a log line, which is what the
        // tests look for.
        platform::device::AddressOpener::SetLaunching(false);
        HyperCasual::RoutePlatformLogToEngine();
        RateManager::ResetInstance();
        now = sys_days{year{2026} / 12 / 24} + hours{9};
        // The lambda reads the member at each call, so assigning to now moves the manager's time
        // at once. It holds this fixture's address, so TearDown has to replace it before the
        // fixture is gone.
        RateManager::SetClock([this] { return now; });
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, while the manager and the clock its objects may use are still in
        // place.
        runtime.reset();
        RateManager::ResetInstance();
        RateManager::SetClock({});
        Orvik::DeviceLocale::Reset();
        Orvik::LanguageTranslater::Reset();
        platform::device::AddressOpener::SetLaunching(true);
        StorageTest::TearDown();
    }
    // Frames last 1/60 s, so Step(30) is half a second of game time.
    void Step(int frames = 1) { runtime->RunFrames(frames, 1.0 / 60.0); }
    RateManager& Manager() { return RateManager::Instance(); }

    system_clock::time_point now;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace

TEST_F(RateTest, TheWaitsEndAtTheirIntervalsAndARatedGameNeverAsks) {
    EXPECT_TRUE(Manager().ShowRateDialog()) << "a fresh install asks";
    struct Case {
        RateState state;
        seconds later;
        bool asks;
    };
    // Each wait is tried one second short of its end and exactly at it, so the limit itself counts
    // as over: 11:59:59 after an unrated answer is silent, 12:00:00 asks.
    const Case cases[] = {{RateState::Unrated, hours{12} - seconds{1}, false},
                          {RateState::Unrated, hours{12}, true},
                          {RateState::Refusal, days{365} - seconds{1}, false},
                          {RateState::Refusal, days{365}, true},
                          {RateState::Rated, days{3650}, false}};
    for (const Case& c : cases) {
        const system_clock::time_point answered = now;
        Manager().SetState(c.state, 0);
        now = answered + c.later;
        EXPECT_EQ(Manager().ShowRateDialog(), c.asks)
            << static_cast<int>(c.state) << " after " << c.later.count();
        // Going back to the moment of the answer gives every case the same start, and keeps the
        // last stored time at 09:00, as checked below. A dialog still up is hidden so that it
        // cannot affect the next case.
        now = answered;
        if (RateDialog* d = Manager().liveDialog()) d->Hide();
        Step();
    }
    // The answer and its time survive a restart.
    Restart();
    // Restart reopens the preferences, but the manager would still hold its data in memory.
    // Dropping the instance makes the next access read what was stored.
    RateManager::ResetInstance();
    EXPECT_EQ(Manager().data.State, RateState::Rated);
    // The loop gave five answers, one per case, although the dialog came up only three times: once
    // on the fresh install and in two of the cases.
    EXPECT_EQ(Manager().CountToShow(), 5);
    EXPECT_EQ(Manager().data.changedStateDateTime, "2026-12-24T09:00:00Z");
}

TEST_F(RateTest, LiftingOnTheThirdStarRatesThreeAndOpensTheStorePage) {
    ASSERT_TRUE(Manager().ShowRateDialog());
    RateDialog* dialog = Manager().liveDialog();
    Step();
    // The first half second belongs to the screen below.
    ASSERT_TRUE(engine::UiTouch::Tap(RateDialog::StarName(2)));
    Step();
    EXPECT_EQ(Manager().data.State, RateState::Unrated);
    // Unrated is also the state before any answer, so the count of 0 is what shows that the early
    // tap was not taken as one.
    EXPECT_EQ(Manager().CountToShow(), 0);
    // Two frames have already run, so these 30 bring the dialog to 32/60 s, about 0.53 s, past its
    // half second of deafness.
    Step(30);
    ASSERT_TRUE(dialog->isAvailable);
    engine::LogCapture log;
    // Star indexes start at 0 and scores at 1: pressing star 0 gives score 1, and ending on star 2
    // gives score 3.
    ASSERT_TRUE(engine::UiTouch::Press(RateDialog::StarName(0)));
    Step();
    EXPECT_EQ(dialog->RateScore, 1);
    ASSERT_TRUE(engine::UiTouch::Release(RateDialog::StarName(2)));
    // Called before the next frames run, so the score has risen from 1 to 3 by the time the answer
    // is recorded.
    dialog->OnPointerEnterAtStar(2);  // the finger slid over to the third star
    Step(2);
    EXPECT_EQ(Manager().data.State, RateState::Rated);
    EXPECT_EQ(Manager().data.RateScore, 3);
    EXPECT_TRUE(log.Contains("market://details?id=com.orvik.zandor"));
    EXPECT_EQ(engine::GameObject::Find(RateDialog::kObjectName), nullptr);
}

TEST_F(RateTest, ATapBesideTheStarsPostponesAndScoresStayWithinOneToFive) {
    ASSERT_TRUE(Manager().ShowRateDialog());
    RateDialog* dialog = Manager().liveDialog();
    // Scores out of range are clamped, not refused: 7 becomes 5 and -3 becomes 1. With score 1
    // only the star at index 0 is lit.
    dialog->SetRateScore(7, false);
    EXPECT_EQ(dialog->RateScore, 5);
    dialog->SetRateScore(-3, false);
    EXPECT_EQ(dialog->RateScore, 1);
    EXPECT_TRUE(dialog->stars[0]->isActive);
    EXPECT_FALSE(dialog->stars[1]->isActive);
    EXPECT_FLOAT_EQ(RateStar::PopScale(0), 1.1f);
    EXPECT_FLOAT_EQ(RateStar::PopScale(0.5f), 1.0f);
    Step(32);
    engine::Vector2 corner{20, 20};
    engine::UiTouch::TapAt(corner);
    Step(2);
    EXPECT_EQ(Manager().data.State, RateState::Unrated);
    // The state stays Unrated here as it does for an ignored tap; the count going from 0 to 1
    // marks this one as an answer, which starts the 12-hour wait.
    EXPECT_EQ(Manager().CountToShow(), 1);
    EXPECT_FALSE(Manager().ShowRateDialog()) << "postponed for 12 hours";
}

TEST_F(RateTest, TheStarIsSolidInsideClearOutsideAndCoversAStarsArea) {
    ASSERT_TRUE(Manager().ShowRateDialog());
    const auto* texture =
        dynamic_cast<const engine::Texture2D*>(Manager().liveDialog()->activeSprite->texture().get());
    ASSERT_NE(texture, nullptr);
    EXPECT_FLOAT_EQ(texture->GetPixel(64, 60).a, 1.0f);
    // The four corners and a spot beyond the tip: a point reaching 60 px from a centre at 64 ends
    // at 4, so y = 2 is already outside.
    for (auto [x, y] : {std::pair{0, 0}, {127, 0}, {0, 127}, {127, 127}, {64, 2}})
        EXPECT_FLOAT_EQ(texture->GetPixel(x, y).a, 0.0f) << x << "," << y;
    // Ten triangles from the centre to a point (60 px out) and a notch (25 px out), 36 degrees apart.
    const double area = 10 * 0.5 * 60 * 25 * std::sin(3.14159265358979 / 5);
    // Adding up alpha measures the area, because a pixel half covered by an edge counts as 0.5.
    // The sum should be near 7500 * sin(36°), about 4408 pixels, give or take 1%.
    double covered = 0;
    int soft = 0;
    for (const engine::Color& c : texture->GetPixels()) {
        covered += c.a;
        soft += c.a > 0.01f && c.a < 0.99f;
    }
    EXPECT_NEAR(covered, area, area * 0.01);
    EXPECT_GT(soft, 200) << "the edges are smoothed";
}

TEST_F(RateTest, MailAndStoreAddressesCarryEncodedValues) {
    // An unencoded & in the subject would end that field and begin another, so it has to arrive as
    // %26, and the = in the body as %3D.
    EXPECT_EQ(Manager().MailerAddress("Zandor & me", "5 stars = great"),
              "mailto:support@orvik.example?subject=Zandor%20%26%20me&body=5%20stars%20%3D%20great");
    EXPECT_EQ(Manager().ReviewPageAddress(), "market://details?id=com.orvik.zandor");
    engine::LogCapture log;
    EXPECT_FALSE(Manager().IsValid());
    EXPECT_TRUE(log.Contains("You must set a vaild App ID in AppStore.", engine::LogType::Error));
}

TEST_F(RateTest, TheShippedTitleSpeaksTheLanguageInForceAndASetTitleIsShownAsWritten) {
    Orvik::DeviceLocale::SetLanguage(Orvik::DeviceLocale::Japanese);
    // Reset after the language is chosen, so that a language the translator settled on earlier
    // cannot decide the title.
    Orvik::LanguageTranslater::Reset();
    ASSERT_TRUE(Manager().ShowRateDialog());
    engine::Text* title = Manager().liveDialog()->titleLabel.get();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), "気に入りましたか？");
    EXPECT_EQ(title->font(), engine::Font::Japanese());
    Manager().titleLabelText = "Enjoying Zandor?";
    ASSERT_TRUE(Manager().ShowRateDialog());
    // The label is fetched again through liveDialog, since the second ShowRateDialog may have
    // replaced the dialog that the title pointer belongs to.
    EXPECT_EQ(Manager().liveDialog()->titleLabel->text(), "Enjoying Zandor?");
}
