/*
 * Clears levels and checks what the panel offers afterwards: the coin video, the next button, the
 * saved progress and the rating request. Delays are checked from both sides, shortly before and
 * shortly after a button is due. Tests that need a certain level write it to the encrypted store
 * and reload the scene, because the level manager takes it from there. Levels are stored from zero
 * and shown one higher.
 */
#include "ui/results/LevelClearPanel.h"

#include "progress/LevelManager.h"
#include "progress/MoneyManager.h"
#include "progress/ScoreManager.h"
#include "services/storage/IOUtility.h"
#include "tests/ui/results/ResultsFixture.h"
#include "ui/gauges/LevelGauge.h"
#include "ui/parts/TextParts.h"
#include "ui/results/MoreCoinButton.h"

using namespace results_test;
using namespace Orvik;

namespace {
class LevelClear : public ResultsTest {
  protected:
    LevelClearPanel* clearPanel() { return LevelClearPanel::Instance(); }
    MoreCoinButton* offer() { return clearPanel()->moreCoinButton.get(); }
    // The named object must exist and carry a TextParts, as neither lookup is checked for null.
    std::string Text(const char* name) {
        return engine::GameObject::Find(name)->GetComponent<TextParts>()->CurrentText();
    }
};
}  // namespace

TEST_F(LevelClear, WithoutAVideoTheNextButtonComesUpAfterASecond) {
    manager()->LevelClear();
    EXPECT_TRUE(clearPanel()->IsActive());
    EXPECT_EQ(Text("LevelClearPhrase"), "Level 1\nPassed!");
    EXPECT_FALSE(Shown(content::kMoreCoinButtonName));
    // 54 frames in, the button is still away. The 12 that follow bring the total to 66, or 1.1 s,
    // just past the second.
    Seconds(0.9f);
    EXPECT_FALSE(Shown(content::kNextButtonName));
    Seconds(0.2f);
    EXPECT_TRUE(Shown(content::kNextButtonName));
    EXPECT_FALSE(Shown(content::kMoreCoinButtonName));
}

TEST_F(LevelClear, TheCoinOfferPriceFollowsTheRunsCoinsAndTheNextButtonComesAfterIt) {
    // The price does not simply rise with the coins: 40 coins bring an offer of 112 but 56 bring
    // 100, and 30 bring none.
    struct Case {
        int earned;
        int price;  // 0: no offer
    } cases[] = {{56, 100}, {100, 140}, {40, 112}, {30, 0}};
    FakeAds::loaded = true;
    for (const Case& c : cases) {
        MoneyManager::Instance()->EarnOnView(c.earned);
        manager()->LevelClear();
        Seconds(0.1f);
        EXPECT_FALSE(Shown(content::kMoreCoinButtonName)) << c.earned;
        // The offer is due between 0.1 s and 0.3 s after the clear.
        Seconds(0.2f);
        EXPECT_EQ(Shown(content::kMoreCoinButtonName), c.price > 0) << c.earned;
        if (c.price > 0) {
            EXPECT_EQ(offer()->MyPrice(), c.price);
            EXPECT_EQ(Text("MoreCoinButtonLabel"), std::to_string(c.price));
            // This reaches 2.1 s after the clear. An offer that came after 0.1 s puts the next
            // button later than that, and by 2.3 s at the latest.
            Seconds(1.8f);
            EXPECT_FALSE(Shown(content::kNextButtonName)) << "two seconds after the offer";
            Seconds(0.2f);
        } else {
            // Without an offer the next button keeps its one-second delay: 0.3 s have passed and
            // 0.8 s more make 1.1 s.
            Seconds(0.8f);
        }
        EXPECT_TRUE(Shown(content::kNextButtonName)) << c.earned;
        manager()->Retry();  // banks the coins; the next case starts from no run coins
        Reload();
    }
}

TEST_F(LevelClear, AWatchedCoinVideoAddsThePriceToTheRunsCoins) {
    FakeAds::loaded = true;
    MoneyManager::Instance()->EarnOnView(56);
    manager()->LevelClear();
    // Late enough for the offer to be up.
    Seconds(0.4f);
    TapControl(content::kMoreCoinButtonName);
    ASSERT_EQ(ads()->shown, std::vector{RewardedKind::MoreCoin});
    ads()->WatchedToTheEnd();
    // The 56 coins of the run plus the price of 100. The balance reads the same because nothing
    // was banked before this run.
    EXPECT_EQ(MoneyManager::Instance()->TotalEarnMoney(), 156);
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 156);
    EXPECT_FALSE(Shown(content::kMoreCoinButtonName));
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelClearPanel::MoreCoinRewardKey, 0), 1);
}

TEST_F(LevelClear, NextBanksTheCoinsKeepsTheScoreAndStartsTheNextLevel) {
    MoneyManager::Instance()->EarnOnView(24);
    ScoreManager::Instance()->Increase(300);
    manager()->LevelClear();
    Seconds(1.1f);
    TapControl(content::kNextButtonName);
    EXPECT_EQ(ads()->interstitials, 1) << "asked after every clear without a continue";
    // The new level is in the store before the reload, which is where the next scene finds it.
    EXPECT_EQ(HyperCasual::IOUtility::PlayerPrefs::LoadEncryptedInt(LevelManager::Key, 0), 1);
    Reload();
    EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), 1);
    EXPECT_EQ(ScoreManager::Instance()->CurrentScore(), 300) << "the score goes on over cleared levels";
    EXPECT_EQ(MoneyManager::Instance()->CurrentAmount(), 24);
    EXPECT_EQ(MoneyManager::Instance()->TotalEarnMoney(), 0);
    auto* gauge = engine::GameObject::Find("LevelGauge")->GetComponent<LevelGauge>();
    // Level 1, counted from zero, shows as 2, with 3 as the one after it.
    EXPECT_EQ(gauge->currentLevelBlock->BlockText()->CurrentText(), "2");
    EXPECT_EQ(gauge->nextLevelBlock->BlockText()->CurrentText(), "3");
}

TEST_F(LevelClear, TheHighestLevelStaysAndADoubleTapAdvancesOnce) {
    struct Case {
        int stored, after;
    } cases[] = {{3, 4}, {LevelManager::maxLevel, LevelManager::maxLevel}};
    for (const Case& c : cases) {
        HyperCasual::IOUtility::PlayerPrefs::SaveEncryptedInt(LevelManager::Key, c.stored);
        // The retry reloads the scene so that the level just stored becomes the current one.
        manager()->Retry();
        Reload();
        manager()->LevelClear();
        Seconds(1.1f);
        // Calls the handler twice with no frame in between, before the reload can take the panel
        // away. From level 3 the result must be 4 and not 5.
        clearPanel()->OnTapNextButton();
        clearPanel()->OnTapNextButton();
        Reload();
        EXPECT_EQ(LevelManager::Instance()->CurrentLevel(), c.after) << c.stored;
    }
}

TEST_F(LevelClear, TheRatingIsAskedAfterTheLevelsShownAsSixTwentyOneThirtySixAndFifty) {
    int asked = 0;
    // The hook is static and refers to the local counter, so it must be cleared before this test
    // returns.
    LevelClearPanel::ShowRateDialog = [&] { ++asked; };
    // Stored values are one below the shown ones: 5, 20, 35 and 49 ask for a rating as levels 6,
    // 21, 36 and 50. The neighbours 4, 6 and 50 must not, which gives four requests in all.
    for (int level : {4, 5, 6, 20, 35, 49, 50}) {
        HyperCasual::IOUtility::PlayerPrefs::SaveEncryptedInt(LevelManager::Key, level);
        manager()->Retry();
        Reload();
        manager()->LevelClear();
        Seconds(1.1f);
    }
    LevelClearPanel::ShowRateDialog = nullptr;
    EXPECT_EQ(asked, 4);
}
