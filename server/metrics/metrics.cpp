// Prometheus text exposition of the server's counters.
#include "server/metrics/metrics.h"

#include <sstream>

namespace server {

void Metrics::countRequest(std::string_view route, int status, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{std::string{route}, status}];
  auto& histogram = latencies_[std::string{route}];
  for (std::size_t i = 0; i < kBuckets.size(); ++i) {
    if (seconds <= kBuckets[i]) ++histogram.buckets[i];
  }
  ++histogram.count;
  histogram.sum += seconds;
}

void Metrics::countCredit(std::int64_t sats) {
  std::lock_guard lock(mutex_);
  ++credits_;
  creditedSats_ += static_cast<std::uint64_t>(sats);
}

void Metrics::countPayout(std::string_view outcome, std::int64_t sats) {
  std::lock_guard lock(mutex_);
  ++payouts_[std::string{outcome}];
  payoutSats_[std::string{outcome}] += static_cast<std::uint64_t>(sats);
}

void Metrics::countFailure(std::string_view kind) {
  std::lock_guard lock(mutex_);
  ++failures_[std::string{kind}];
}

void Metrics::countVerifiedRun() {
  std::lock_guard lock(mutex_);
  ++verifiedRuns_;
}

void Metrics::countRunRefusal(std::string_view kind) {
  std::lock_guard lock(mutex_);
  ++runRefusals_[std::string{kind}];
}

void Metrics::countVerification(double seconds) {
  std::lock_guard lock(mutex_);
  ++verifications_;
  verificationSeconds_ += seconds;
}

std::string Metrics::render() const {
  std::lock_guard lock(mutex_);
  std::ostringstream out;
  out << "# HELP satsferry_requests_total HTTP requests answered.\n"
         "# TYPE satsferry_requests_total counter\n";
  for (const auto& [key, count] : requests_) {
    out << "satsferry_requests_total{route=\"" << key.first << "\",status=\"" << key.second
        << "\"} " << count << '\n';
  }
  out << "# HELP satsferry_request_seconds Time to answer a request.\n"
         "# TYPE satsferry_request_seconds histogram\n";
  for (const auto& [route, histogram] : latencies_) {
    for (std::size_t i = 0; i < kBuckets.size(); ++i) {
      out << "satsferry_request_seconds_bucket{route=\"" << route << "\",le=\"" << kBuckets[i]
          << "\"} " << histogram.buckets[i] << '\n';
    }
    out << "satsferry_request_seconds_bucket{route=\"" << route << "\",le=\"+Inf\"} "
        << histogram.count << '\n';
    out << "satsferry_request_seconds_sum{route=\"" << route << "\"} " << histogram.sum << '\n';
    out << "satsferry_request_seconds_count{route=\"" << route << "\"} " << histogram.count << '\n';
  }
  out << "# HELP satsferry_credits_total Credits booked.\n"
         "# TYPE satsferry_credits_total counter\n"
      << "satsferry_credits_total " << credits_ << '\n'
      << "# HELP satsferry_credited_sats_total Sats credited.\n"
         "# TYPE satsferry_credited_sats_total counter\n"
      << "satsferry_credited_sats_total " << creditedSats_ << '\n';
  out << "# HELP satsferry_payouts_total Payouts by outcome.\n"
         "# TYPE satsferry_payouts_total counter\n";
  for (const auto& [outcome, count] : payouts_) {
    out << "satsferry_payouts_total{outcome=\"" << outcome << "\"} " << count << '\n';
  }
  out << "# HELP satsferry_payout_sats_total Sats of payouts by outcome.\n"
         "# TYPE satsferry_payout_sats_total counter\n";
  for (const auto& [outcome, sats] : payoutSats_) {
    out << "satsferry_payout_sats_total{outcome=\"" << outcome << "\"} " << sats << '\n';
  }
  out << "# HELP satsferry_failures_total Failures by kind.\n"
         "# TYPE satsferry_failures_total counter\n";
  for (const auto& [kind, count] : failures_) {
    out << "satsferry_failures_total{kind=\"" << kind << "\"} " << count << '\n';
  }
  out << "# HELP satsferry_verified_runs_total Level wins credited after their replay.\n"
         "# TYPE satsferry_verified_runs_total counter\n"
      << "satsferry_verified_runs_total " << verifiedRuns_ << '\n';
  out << "# HELP satsferry_run_refusals_total Level wins not credited, by reason.\n"
         "# TYPE satsferry_run_refusals_total counter\n";
  for (const auto& [kind, count] : runRefusals_) {
    out << "satsferry_run_refusals_total{reason=\"" << kind << "\"} " << count << '\n';
  }
  out << "# HELP satsferry_verify_seconds Time the verifiers of this process ran.\n"
         "# TYPE satsferry_verify_seconds summary\n"
      << "satsferry_verify_seconds_sum " << verificationSeconds_ << '\n'
      << "satsferry_verify_seconds_count " << verifications_ << '\n';
  return out.str();
}

}  // namespace server
