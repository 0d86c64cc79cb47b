// Token buckets, refilled continuously; full buckets of idle keys are dropped so memory stays
// bounded by the keys seen recently.
#include "server/auth/rate_limiter.h"

#include <algorithm>
#include <cmath>

namespace server {

namespace {
constexpr std::size_t kPruneAbove = 10000;
}

int RateLimiter::admit(const std::string& key) {
  std::lock_guard lock(mutex_);
  // Read under the lock: a time read before it could be older than the bucket's, and a negative
  // refill would take tokens away.
  const auto now = std::chrono::steady_clock::now();
  if (buckets_.size() > kPruneAbove) forgetIdle(now);
  auto [entry, added] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = entry->second;
  if (!added) {
    const double elapsed = std::chrono::duration<double>(now - bucket.updated).count();
    bucket.tokens = std::min(burst_, bucket.tokens + elapsed * perSecond_);
    bucket.updated = now;
  }
  if (bucket.tokens >= 1.0) {
    bucket.tokens -= 1.0;
    return 0;
  }
  return std::max(1, static_cast<int>(std::ceil((1.0 - bucket.tokens) / perSecond_)));
}

void RateLimiter::forgetIdle(std::chrono::steady_clock::time_point now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    const double elapsed = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + elapsed * perSecond_ >= burst_;
  });
}

}  // namespace server
