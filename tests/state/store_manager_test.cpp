// The coin balance: its starting value, payments, charges and the 32-bit bounds.
#include "state/StoreManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/settings/memory_settings_store.h"
#include "platform/settings/player_prefs.h"

using platform::PlayerPrefs;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CoinBalance : public testing::Test {
 protected:
  CoinBalance() { PlayerPrefs::install(store); }
  ~CoinBalance() override { PlayerPrefs::uninstall(); }
  platform::MemorySettingsStore store;
};

TEST_F(CoinBalance, FreshInstallReadsOneHundredUntilTheFirstChangeIsStored) {
  EXPECT_EQ(state::StoreManager::GetCash(), 100);
  EXPECT_FALSE(store.hasKey("IngameCash"));
  state::StoreManager::AddCash(1000);
  EXPECT_EQ(store.getInt("IngameCash"), 1100);
}

TEST_F(CoinBalance, DeductChargesOnlyWhenTheBalanceCoversTheAmount) {
  struct Case {
    int balance;
    int amount;
    bool charged;
    int after;
  };
  const Case cases[] = {
      {2999, 3000, false, 2999}, {3000, 3000, true, 0}, {3001, 3000, true, 1},
      {50, 0, true, 50},         {50, -25, true, 75},
  };
  for (const auto& c : cases) {
    store.setInt("IngameCash", c.balance);
    EXPECT_EQ(state::StoreManager::DeductCashAndUpdate(c.amount), c.charged)
        << c.balance << " " << c.amount;
    EXPECT_EQ(store.getInt("IngameCash"), c.after) << c.balance << " " << c.amount;
  }
}

TEST_F(CoinBalance, BalanceStopsAtTheThirtyTwoBitBoundsInsteadOfWrapping) {
  struct Case {
    int balance;
    int added;
    int after;
  };
  const Case cases[] = {
      {kMax - 10, 1000, kMax}, {kMax, kMax, kMax}, {kMin + 5, -100, kMin},
      {kMin, kMin, kMin},      {-50, 20, -30},     {kMax, kMin, -1},
  };
  for (const auto& c : cases) {
    store.setInt("IngameCash", c.balance);
    state::StoreManager::AddCash(c.added);
    EXPECT_EQ(state::StoreManager::GetCash(), c.after) << c.balance << " + " << c.added;
  }
  store.setInt("IngameCash", kMax - 1);
  EXPECT_TRUE(state::StoreManager::DeductCashAndUpdate(kMin));
  EXPECT_EQ(state::StoreManager::GetCash(), kMax);
}

TEST_F(CoinBalance, GiveCashOnTheComponentPaysLikeAddCash) {
  state::StoreManager manager;
  manager.GiveCash(500);
  manager.GiveCash(500);
  EXPECT_EQ(state::StoreManager::GetCash(), 1100);
}

}  // namespace
