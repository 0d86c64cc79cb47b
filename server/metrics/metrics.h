// Counters and latency histograms of the server, rendered in the Prometheus text format.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace server {

class Metrics {
 public:
  void countRequest(std::string_view route, int status, double seconds);
  void countCredit(std::int64_t sats);
  void countPayout(std::string_view outcome, std::int64_t sats);
  void countFailure(std::string_view kind);
  // A level win credited after its replay.
  void countVerifiedRun();
  void countRunRefusal(std::string_view kind);
  // The time one verifier ran.
  void countVerification(double seconds);
  std::string render() const;

 private:
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1.0,  2.5};
  struct Histogram {
    std::array<std::uint64_t, kBuckets.size()> buckets{};
    std::uint64_t count = 0;
    double sum = 0;
  };

  mutable std::mutex mutex_;
  std::map<std::pair<std::string, int>, std::uint64_t> requests_;
  std::map<std::string, Histogram> latencies_;
  std::uint64_t credits_ = 0;
  std::uint64_t creditedSats_ = 0;
  std::map<std::string, std::uint64_t> payouts_;
  std::map<std::string, std::uint64_t> payoutSats_;
  std::map<std::string, std::uint64_t> failures_;
  std::uint64_t verifiedRuns_ = 0;
  std::map<std::string, std::uint64_t> runRefusals_;
  std::uint64_t verifications_ = 0;
  double verificationSeconds_ = 0;
};

}  // namespace server
