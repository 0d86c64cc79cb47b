// The tickets' signing key: the published HMAC-SHA-256 values, so that tickets stay valid across
// processes and versions, also when many threads sign at once.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/crypto.h"

namespace {

TEST(SessionTicketKey, SignsAsHmacSha256FromManyThreadsAtOnce) {
  // RFC 4231, test cases 2 and 6 (a key longer than the hash's block).
  const struct {
    std::string key;
    std::string data;
    const char* mac;
  } cases[] = {
      {"Jefe", "what do ya want for nothing?",
       "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
       "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
  };
  for (const auto& c : cases) {
    const platform::HmacSha256Key key(c.key);
    EXPECT_EQ(platform::toHex(key.sign(c.data)), c.mac);
    EXPECT_EQ(platform::toHex(platform::hmacSha256(c.key, c.data)), c.mac);
    std::vector<std::thread> signers;
    std::vector<int> wrong(8, 0);
    for (std::size_t t = 0; t < wrong.size(); ++t) {
      signers.emplace_back([&, t] {
        for (int i = 0; i < 500; ++i) wrong[t] += platform::toHex(key.sign(c.data)) != c.mac;
      });
    }
    for (auto& signer : signers) signer.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
  }
}

}  // namespace
