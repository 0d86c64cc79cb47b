// The device identity and the rewards settings file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/net/device_identity.h"
#include "rewards/rewards_settings.h"

namespace {

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "identity-XXXXXX").string();
  return mkdtemp(pattern.data());
}

TEST(DeviceIdentity, IsAStableHashPerInstallThatShowsNothingOfTheMachine) {
  const auto first = freshFolder();
  const auto second = freshFolder();
  const std::string id = platform::deviceIdentity(first);
  EXPECT_EQ(id.size(), 64u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(platform::deviceIdentity(first), id);
  EXPECT_NE(platform::deviceIdentity(second), id);
  std::ifstream machine("/etc/machine-id");
  std::string machineId;
  if (std::getline(machine, machineId) && !machineId.empty()) {
    EXPECT_EQ(id.find(machineId), std::string::npos);
  }
  std::filesystem::remove_all(first);
  std::filesystem::remove_all(second);
}

std::variant<rewards::RewardsSettings, std::string> loadText(const std::string& text) {
  const auto folder = freshFolder();
  std::ofstream(folder / "game.toml") << text;
  auto loaded = rewards::loadRewardsSettings(folder / "game.toml");
  std::filesystem::remove_all(folder);
  return loaded;
}

TEST(RewardsSettingsFile, TheShippedFileReadsAndBadValuesAreNamed) {
  const auto shipped = rewards::loadRewardsSettings(SATSFERRY_GAME_CONFIG);
  ASSERT_TRUE(std::holds_alternative<rewards::RewardsSettings>(shipped));
  EXPECT_EQ(std::get<rewards::RewardsSettings>(shipped).redirectUrl, "satsferry://wallet-login");
  EXPECT_EQ(std::get<rewards::RewardsSettings>(shipped).satsRedeemedValue, 200);

  const auto custom =
      loadText("[backend]\nurl = \"https://rewards.example/\"\n[cooldown]\nhours = 2\n");
  ASSERT_TRUE(std::holds_alternative<rewards::RewardsSettings>(custom));
  EXPECT_EQ(std::get<rewards::RewardsSettings>(custom).backendUrl, "https://rewards.example/");
  EXPECT_EQ(std::get<rewards::RewardsSettings>(custom).cooldownHours, 2);

  const char* bad[][2] = {
      {"[backend]\nurl = 5\n", "backend.url"},
      {"[backend]\nurl = \"ftp://x/\"\n", "not an http or https address"},
      {"[cooldown]\nhours = 0\n", "cooldown"},
      {"[cooldown]\nstate_key = \"CashOutDay\"\n", "two different key names"},
      {"[backend\n", "game.toml"},
  };
  for (const auto& [text, problem] : bad) {
    const auto loaded = loadText(text);
    ASSERT_TRUE(std::holds_alternative<std::string>(loaded)) << text;
    EXPECT_NE(std::get<std::string>(loaded).find(problem), std::string::npos)
        << std::get<std::string>(loaded);
  }
}

}  // namespace
