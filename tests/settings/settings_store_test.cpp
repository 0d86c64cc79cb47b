// Behaviour every settings store shares, and what the SQLite store keeps across reopening.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "log_capture.h"
#include "platform/settings/memory_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "sqlite_lock.h"
#include "temp_folder.h"

using platform::MemorySettingsStore;
using platform::SettingsStore;
using platform::SqliteSettingsStore;
using testing_support::LogCapture;
using testing_support::SqliteLock;
using testing_support::TempFolder;

namespace {

const std::string kAwkwardStrings[] = {
    "", "Done", "123", "  7 ", "Üñí 🚢", std::string("a\0b", 3), std::string(100000, 'x'),
};
constexpr std::int32_t kAwkwardInts[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                         std::numeric_limits<std::int32_t>::max()};

template <class Store>
struct StoreMaker;

template <>
struct StoreMaker<MemorySettingsStore> {
  std::unique_ptr<SettingsStore> make() { return std::make_unique<MemorySettingsStore>(); }
};

template <>
struct StoreMaker<SqliteSettingsStore> {
  TempFolder folder;
  std::unique_ptr<SettingsStore> make() {
    return std::make_unique<SqliteSettingsStore>(folder / "settings.sqlite3");
  }
};

template <class Store>
class SettingsStoreContract : public testing::Test {
 protected:
  StoreMaker<Store> maker;
  std::unique_ptr<SettingsStore> store = maker.make();
};

using StoreTypes = testing::Types<MemorySettingsStore, SqliteSettingsStore>;
TYPED_TEST_SUITE(SettingsStoreContract, StoreTypes);

TYPED_TEST(SettingsStoreContract, AbsentKeyReadsAsNothing) {
  EXPECT_FALSE(this->store->hasKey("a"));
  EXPECT_EQ(this->store->getInt("a"), std::nullopt);
  EXPECT_EQ(this->store->getString("a"), std::nullopt);
}

TYPED_TEST(SettingsStoreContract, LastWriteDecidesTypeAndValue) {
  SettingsStore& store = *this->store;
  store.setInt("k", 5);
  store.setInt("k", 6);
  EXPECT_EQ(store.getInt("k"), 6);
  EXPECT_EQ(store.getString("k"), std::nullopt);

  store.setString("k", "On");
  EXPECT_EQ(store.getInt("k"), std::nullopt);
  EXPECT_EQ(store.getString("k"), "On");

  store.setInt("k", 0);
  EXPECT_EQ(store.getInt("k"), 0);
  EXPECT_EQ(store.getString("k"), std::nullopt);
  EXPECT_TRUE(store.hasKey("k"));
  EXPECT_FALSE(store.hasKey("K"));
}

TYPED_TEST(SettingsStoreContract, KeepsEveryStringAndIntegerExactly) {
  SettingsStore& store = *this->store;
  for (const std::string& text : kAwkwardStrings) {
    store.setString("s", text);
    EXPECT_EQ(store.getString("s"), text) << text.size();
  }
  for (std::int32_t number : kAwkwardInts) {
    store.setInt("n", number);
    EXPECT_EQ(store.getInt("n"), number);
  }
  EXPECT_TRUE(store.flush());
}

class SqliteSettingsStoreFile : public testing::Test {
 protected:
  TempFolder folder;
  std::filesystem::path file = folder / "settings.sqlite3";
};

TEST_F(SqliteSettingsStoreFile, ReopenedStoreHasEveryValueWithItsType) {
  {
    SqliteSettingsStore store(file);
    for (std::size_t i = 0; i < std::size(kAwkwardStrings); ++i) {
      store.setString("s" + std::to_string(i), kAwkwardStrings[i]);
    }
    for (std::size_t i = 0; i < std::size(kAwkwardInts); ++i) {
      store.setInt("n" + std::to_string(i), kAwkwardInts[i]);
    }
    store.setInt("changed", 1);
    store.setString("changed", "later");
  }
  SqliteSettingsStore store(file);
  for (std::size_t i = 0; i < std::size(kAwkwardStrings); ++i) {
    EXPECT_EQ(store.getString("s" + std::to_string(i)), kAwkwardStrings[i]) << i;
    EXPECT_EQ(store.getInt("s" + std::to_string(i)), std::nullopt) << i;
  }
  for (std::size_t i = 0; i < std::size(kAwkwardInts); ++i) {
    EXPECT_EQ(store.getInt("n" + std::to_string(i)), kAwkwardInts[i]) << i;
  }
  EXPECT_EQ(store.getString("changed"), "later");
  EXPECT_EQ(store.getInt("changed"), std::nullopt);
}

TEST_F(SqliteSettingsStoreFile, FailedWriteStaysVisibleAndIsSavedByTheNextFlush) {
  LogCapture log;
  {
    SqliteSettingsStore store(file);
    store.setInt("kept", 1);
    {
      SqliteLock lock(file, SqliteLock::Mode::Writers);
      store.setString("TargetDate", "2024-05-01 10:00:00");
      EXPECT_EQ(store.getString("TargetDate"), "2024-05-01 10:00:00");
      EXPECT_EQ(log.count("could not save \"TargetDate\""), 1) << log.text();
      EXPECT_FALSE(store.flush());
    }
    EXPECT_TRUE(store.flush());
  }
  SqliteSettingsStore reopened(file);
  EXPECT_EQ(reopened.getString("TargetDate"), "2024-05-01 10:00:00");
  EXPECT_EQ(reopened.getInt("kept"), 1);
}

}  // namespace
