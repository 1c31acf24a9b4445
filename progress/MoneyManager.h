#pragma once
// The player's coins. Coins picked up in a run show in the balance at once but reach the coin account
// ("VirtualCoin" of the user data) only when the run is left (retry, next level, garage); rewards and
// purchases outside a run go straight to the account, which stores itself after every change. Earning
// stops once the shown balance has reached 1,000,000; spending works at any balance.

#include <cstdint>

#include "engine/core/Event.h"
#include "framework/core/SingletonBehaviour.h"

namespace HyperCasual::User {
class UserDataManager;
class VirtualCoin;
}  // namespace HyperCasual::User

namespace Orvik {

class MoneyManager : public SingletonBehaviour<MoneyManager> {
  public:
    static constexpr const char* Key = "VirtualCoin";
    // Earning is refused from this shown balance on.
    static constexpr int64_t kEarnCeiling = 1000000;

    MoneyManager() = default;
    MoneyManager(const MoneyManager& other) : SingletonBehaviour<MoneyManager>(other) {}

    // Balance listeners, called with the shown balance.
    engine::Event<int64_t> onUpdateAmountAction;

    // The shown balance: banked coins plus this run's.
    int64_t CurrentAmount() const { return viewedCurrentAmount; }
    // This run's coins, not banked yet.
    int TotalEarnMoney() const { return totalEarnMoney; }
    void SetTotalEarnMoney(int value) { totalEarnMoney = value; }

    // Coins of the run: shown at once, banked by SaveEarnMoney.
    void EarnOnView(int value);
    // Banks this run's coins; no notification (the balance shown does not change).
    void SaveEarnMoney();
    // Forgets unbanked coins (a run being prepared).
    void ResetEarnMoney();
    // A reward outside a run, straight to the account.
    void Earn(int value);
    // False, with nothing spent and no notification, when the account cannot pay.
    bool SpendMoney(int amount);
    // Against the banked coins only.
    bool IsEnoughMoney(int64_t idealAmount) const;
    // Against the shown balance, this run's coins included.
    bool IsEnoughMoneyOnView(int64_t idealAmount) const;
    bool IsMaxMoney() const;
    // Tells every listener the shown balance.
    void UpdateMoney();

  protected:
    void Awake() override;

  private:
    void Prepare();
    // Looked up each time rather than kept: the profile's account list may grow or be replaced.
    HyperCasual::User::VirtualCoin& CurrentCoin() const;
    void ShowAccount();

    HyperCasual::User::UserDataManager* userDataManager = nullptr;
    int totalEarnMoney = 0;
    int64_t viewedCurrentAmount = 0;
};

}  // namespace Orvik
