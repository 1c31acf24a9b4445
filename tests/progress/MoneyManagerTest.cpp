/*
 * Checks the two balances behind the coin display: the account stored with the user data, and the
 * shown amount, which adds the coins of the current run. EarnOnView raises only the run's part,
 * SaveEarnMoney moves that part into the account, and Earn and SpendMoney work on the account
 * directly. A test fills the account first, then calls Load, and compares both balances with the
 * list of announced amounts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "progress/MoneyManager.h"
#include "services/user/UserDataManager.h"
#include "tests/progress/ProgressFixture.h"

using namespace Orvik;
using HyperCasual::User::UserDataManager;

namespace {

class Money : public testing_support::ProgressTest {
  protected:
    // The coin account as stored, before the scene's money manager reads it.
    void Bank(int64_t coins) {
        UserDataManager& users = UserDataManager::Instance();
        users.EarnVirtualCoin(users.GetVirtualCoin(MoneyManager::Key), coins);
    }
    int64_t Account() { return UserDataManager::Instance().GetVirtualCoin(MoneyManager::Key).current; }
    MoneyManager* Load() {
        MoneyManager* money = MoneyManager::Instance();
        heard.clear();
        // Each Load subscribes once more, so a second one in the same scene would record every
        // balance twice.
        money->onUpdateAmountAction += [this](int64_t balance) { heard.push_back(balance); };
        return money;
    }
    std::vector<int64_t> heard;
};

TEST_F(Money, RunCoinsShowAtOnceButAreBankedOnlyBySaveEarnMoney) {
    MoneyManager* money = Load();
    EXPECT_EQ(money->CurrentAmount(), 0);  // a fresh install
    money->EarnOnView(2);
    money->EarnOnView(20);
    EXPECT_EQ(money->CurrentAmount(), 22);
    EXPECT_EQ(money->TotalEarnMoney(), 22);
    EXPECT_EQ(heard, (std::vector<int64_t>{2, 22}));
    EXPECT_EQ(Account(), 0);

    NewScene();  // left without banking
    money = Load();
    EXPECT_EQ(money->CurrentAmount(), 0);
    money->SaveEarnMoney();
    EXPECT_TRUE(heard.empty()) << "nothing to bank, nothing to tell";
    money->EarnOnView(20);
    money->SaveEarnMoney();
    // The coins only change sides: the run's part falls to 0 while the account gains 20, and the
    // shown sum stays the same.
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(money->CurrentAmount(), 20);
    EXPECT_EQ(heard, (std::vector<int64_t>{20})) << "banking does not change the balance shown";

    NewLaunch();
    EXPECT_EQ(Load()->CurrentAmount(), 20);
    EXPECT_EQ(UserDataManager::Instance().GetVirtualCoin(MoneyManager::Key).accumulation, 20);
}

TEST_F(Money, EarningStopsOnceTheShownBalanceReachesAMillion) {
    Bank(999999);
    MoneyManager* money = Load();
    EXPECT_FALSE(money->IsMaxMoney());
    // The limit is tested before adding and the sum is not cut: 999999 + 5 gives 1000004. From
    // then on earnings are refused and announce nothing.
    money->Earn(5);  // still below the ceiling before adding
    EXPECT_EQ(money->CurrentAmount(), 1000004);
    EXPECT_TRUE(money->IsMaxMoney());
    money->Earn(100);
    money->EarnOnView(2);
    EXPECT_EQ(money->CurrentAmount(), 1000004);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(Account(), 1000004);
    EXPECT_EQ(heard, (std::vector<int64_t>{1000004}));
    EXPECT_TRUE(money->SpendMoney(4)) << "spending works at any balance";
    EXPECT_EQ(money->CurrentAmount(), 1000000);
}

TEST_F(Money, PurchasesArePaidFromTheBankedCoinsOnly) {
    Bank(50);
    MoneyManager* money = Load();
    money->EarnOnView(100);  // shown 150, banked 50
    heard.clear();
    // A price of 120 fits the 150 shown but not the 50 banked, so the two questions must differ
    // and the purchase must fail.
    EXPECT_TRUE(money->IsEnoughMoneyOnView(120));
    EXPECT_FALSE(money->IsEnoughMoney(120));
    EXPECT_FALSE(money->SpendMoney(120));
    EXPECT_EQ(Account(), 50);
    EXPECT_EQ(money->CurrentAmount(), 150) << "the run's coins stay in view";
    EXPECT_TRUE(money->SpendMoney(0));
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(money->SpendMoney(30));
    EXPECT_EQ(Account(), 20);
    // The listener hears the shown balance, 150 - 30 = 120, not the 20 left in the account.
    EXPECT_EQ(heard, (std::vector<int64_t>{120}));
    // A negative price has to be refused, since subtracting -5 would raise the account to 25.
    EXPECT_FALSE(money->SpendMoney(-5));
    EXPECT_EQ(Account(), 20);
}

TEST_F(Money, ARewardGoesStraightToTheStoredAccount) {
    MoneyManager* money = Load();
    money->Earn(100);
    EXPECT_EQ(money->CurrentAmount(), 100);
    EXPECT_EQ(money->TotalEarnMoney(), 0);
    EXPECT_EQ(heard, (std::vector<int64_t>{100}));
    // SaveEarnMoney was not called, so the coins can survive the new launch only if Earn stored
    // them itself.
    NewLaunch();
    EXPECT_EQ(Load()->CurrentAmount(), 100);
}

}  // namespace
