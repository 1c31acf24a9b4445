/*
 * Tracks banked coins and the run's unbanked coins apart, and ShowAccount adds them up into the
 * balance shown. EarnOnView touches only the run's part, SaveEarnMoney moves that part to the
 * account, and Earn and SpendMoney work on the account directly. Prepare sets the account source,
 * so it must run before any call that reaches the account.
 */
#include "progress/MoneyManager.h"

#include "framework/core/GameStructure.h"
#include "services/user/UserDataManager.h"

namespace Orvik {

using HyperCasual::User::UserDataManager;
using HyperCasual::User::VirtualCoin;

void MoneyManager::Awake() {
    if (!CheckInstance()) return;
    SetParent(GameStructure::Type::Manager);
    Prepare();
}

void MoneyManager::Prepare() {
    userDataManager = &UserDataManager::Instance();
    CurrentCoin();  // a first launch opens the account
    totalEarnMoney = 0;
    ShowAccount();
    UpdateMoney();
}

VirtualCoin& MoneyManager::CurrentCoin() const {
    return userDataManager->GetVirtualCoin(Key);
}

// What the account holds plus what the run has not banked yet, so coins of a run stay in view even when
// something is paid or rewarded before they are banked.
void MoneyManager::ShowAccount() {
    viewedCurrentAmount = CurrentCoin().current + totalEarnMoney;
}

void MoneyManager::EarnOnView(int value) {
    // Tested before the addition, so the last gain may pass the ceiling: 999,999 plus 5 shows
    // 1,000,004, and the next gain is refused.
    if (viewedCurrentAmount >= kEarnCeiling) return;
    viewedCurrentAmount += value;
    totalEarnMoney += value;
    UpdateMoney();
}

void MoneyManager::SaveEarnMoney() {
    if (totalEarnMoney == 0) return;
    userDataManager->EarnVirtualCoin(CurrentCoin(), totalEarnMoney);
    // Cleared before ShowAccount, or the coins would count twice: 100 banked plus 30 earned must
    // show 130, not 160.
    totalEarnMoney = 0;
    ShowAccount();
}

void MoneyManager::ResetEarnMoney() {
    totalEarnMoney = 0;
}

void MoneyManager::Earn(int value) {
    if (viewedCurrentAmount >= kEarnCeiling) return;
    userDataManager->EarnVirtualCoin(CurrentCoin(), value);
    ShowAccount();
    UpdateMoney();
}

bool MoneyManager::SpendMoney(int amount) {
    if (amount == 0) return true;
    const bool paid = userDataManager->SpendVirtualCoin(CurrentCoin(), amount);
    ShowAccount();
    if (!paid) return false;
    UpdateMoney();
    return true;
}

bool MoneyManager::IsEnoughMoney(int64_t idealAmount) const {
    return CurrentCoin().current >= idealAmount;
}

bool MoneyManager::IsEnoughMoneyOnView(int64_t idealAmount) const {
    return viewedCurrentAmount >= idealAmount;
}

bool MoneyManager::IsMaxMoney() const {
    return viewedCurrentAmount > kEarnCeiling - 1;
}

void MoneyManager::UpdateMoney() {
    if (onUpdateAmountAction.HasSubscribers()) onUpdateAmountAction.Invoke(viewedCurrentAmount);
}

}  // namespace Orvik
