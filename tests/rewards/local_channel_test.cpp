// The per-user local socket: a message of a known kind reaches its handler; one game listens at a
// time, and a socket left by a stopped game is taken over.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/ipc/local_channel.h"

namespace {

std::filesystem::path socketPath() {
  std::string pattern = (std::filesystem::temp_directory_path() / "channel-XXXXXX").string();
  return std::filesystem::path(mkdtemp(pattern.data())) / "game.sock";
}

TEST(LocalChannel, AMessageOfAKnownKindReachesItsHandler) {
  const auto path = socketPath();
  auto channel = platform::LocalChannel::listen(path);
  ASSERT_NE(channel, nullptr);
  std::vector<std::string> links;
  channel->onMessage("deep-link", [&](const std::string& url) { links.push_back(url); });
  EXPECT_TRUE(platform::sendLocalMessage(path, "deep-link", "satsferry://wallet-login?code=a&b"));
  EXPECT_TRUE(platform::sendLocalMessage(path, "unknown", "ignored"));
  EXPECT_TRUE(platform::sendLocalMessage(path, "deep-link", std::string(70 * 1024, 'x')));
  for (int i = 0; i < 50; ++i) channel->poll();
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "satsferry://wallet-login?code=a&b");
  std::filesystem::remove_all(path.parent_path());
}

TEST(LocalChannel, OneGameListensAtATimeAndAStaleSocketIsTakenOver) {
  const auto path = socketPath();
  EXPECT_FALSE(platform::sendLocalMessage(path, "deep-link", "x"));
  {
    auto first = platform::LocalChannel::listen(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(platform::LocalChannel::listen(path), nullptr);
  }
  EXPECT_FALSE(platform::sendLocalMessage(path, "deep-link", "x"));
  EXPECT_NE(platform::LocalChannel::listen(path), nullptr);
  std::filesystem::remove_all(path.parent_path());
}

}  // namespace
