// Opening the store file: bad files are moved aside and replaced, a locked or unwritable
// place falls back to memory, and the game always gets a working store.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "log_capture.h"
#include "platform/settings/open_settings_store.h"
#include "platform/settings/sqlite_settings_store.h"
#include "sqlite_lock.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using platform::openSettingsStore;
using testing_support::LogCapture;
using testing_support::SqliteLock;
using testing_support::TempFolder;

namespace {

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A real store big enough to span many pages.
std::string goodStoreBytes(const fs::path& file) {
  {
    platform::SqliteSettingsStore store(file);
    for (int i = 0; i < 500; ++i) store.setString("key" + std::to_string(i), std::string(200, 'v'));
  }
  return readAll(file);
}

std::vector<fs::path> movedAside(const fs::path& folder) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.find(".corrupt-") != std::string::npos && !companion) {
      out.push_back(entry.path());
    }
  }
  return out;
}

struct BadFileCase {
  const char* what;
  // Turns the bytes of a good store into the bad file's bytes.
  std::string (*damage)(std::string good);
  bool withLog;  // a write-ahead log file lies beside the bad file
};

TEST(SettingsRecovery, BadFileIsMovedAsideIntactAndAFreshStoreServes) {
  const BadFileCase cases[] = {
      {"not a database", [](std::string) { return std::string(5000, 'z'); }, true},
      {"damaged pages",
       [](std::string good) {
         for (std::size_t i = 2 * 4096; i < 6 * 4096 && i < good.size(); ++i) good[i] = '\xab';
         return good;
       },
       false},
      {"cut short", [](std::string good) { return good.substr(0, good.size() / 3); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const fs::path file = folder / "settings.sqlite3";
    const std::string bad = c.damage(goodStoreBytes(file));
    writeAll(file, bad);
    if (c.withLog) writeAll(fs::path(file.string() + "-wal"), "old log");

    LogCapture log;
    {
      auto store = openSettingsStore(file);
      EXPECT_FALSE(store->hasKey("key1"));
      store->setInt("IngameCash", 1100);
    }
    const auto aside = movedAside(folder.path());
    ASSERT_EQ(aside.size(), 1u) << log.text();
    EXPECT_EQ(readAll(aside[0]), bad);
    EXPECT_TRUE(aside[0].filename().string().starts_with("settings.sqlite3.corrupt-"));
    if (c.withLog) {
      EXPECT_EQ(readAll(fs::path(aside[0].string() + "-wal")), "old log");
    }
    EXPECT_EQ(log.count("warning"), 1) << log.text();
    EXPECT_NE(log.text().find(aside[0].string()), std::string::npos) << log.text();

    // The fresh store is a real file: reopening it finds the write and moves nothing.
    EXPECT_EQ(openSettingsStore(file)->getInt("IngameCash"), 1100);
    EXPECT_EQ(movedAside(folder.path()).size(), 1u);
  }
}

TEST(SettingsRecovery, SecondBadFileInTheSameSecondGetsItsOwnName) {
  TempFolder folder;
  const fs::path file = folder / "settings.sqlite3";
  writeAll(file, "first bad file");
  openSettingsStore(file);
  writeAll(file, "second bad file");
  openSettingsStore(file);
  std::vector<std::string> contents;
  for (const auto& path : movedAside(folder.path())) contents.push_back(readAll(path));
  std::sort(contents.begin(), contents.end());
  EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(SettingsRecovery, UnwritableFolderFallsBackToMemory) {
  TempFolder folder;
  writeAll(folder / "not-a-folder", "");
  LogCapture log;
  auto store = openSettingsStore(folder / "not-a-folder" / "settings.sqlite3");
  store->setInt("a", 3);
  EXPECT_EQ(store->getInt("a"), 3);
  EXPECT_EQ(log.count("will not be kept"), 1) << log.text();
}

TEST(SettingsRecovery, StoreLockedByAnotherProgramIsLeftAloneAndMemoryServes) {
  TempFolder folder;
  const fs::path file = folder / "settings.sqlite3";
  platform::SqliteSettingsStore(file).setInt("a", 7);
  {
    SqliteLock lock(file, SqliteLock::Mode::Everything);
    LogCapture log;
    auto store = openSettingsStore(file);
    store->setInt("a", 8);
    EXPECT_EQ(store->getInt("a"), 8);
    EXPECT_EQ(log.count("will not be kept"), 1) << log.text();
  }
  EXPECT_TRUE(movedAside(folder.path()).empty());
  EXPECT_EQ(platform::SqliteSettingsStore(file).getInt("a"), 7);
}

}  // namespace
