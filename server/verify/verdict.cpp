// Reads a verifier's JSON line with nlohmann-json, checking every field a credit relies on.
#include "server/verify/verdict.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>

#include "server/verify/run_ids.h"

namespace server {

namespace {

constexpr std::size_t kMaxReason = 300;

Verdict unverifiable(std::string why) {
  Verdict verdict;
  verdict.reason = std::move(why);
  return verdict;
}

}  // namespace

Verdict readVerdict(const VerifierOutput& output, const std::string& build) {
  if (!output.exitedCleanly) return unverifiable(output.failure);
  std::string_view body = output.out;
  if (body.ends_with('\n')) body.remove_suffix(1);
  if (body.empty() || body.find('\n') != std::string_view::npos) {
    return unverifiable("the verifier did not print exactly one line");
  }
  const auto line = nlohmann::json::parse(body, nullptr, false);
  if (!line.is_object() || !line.contains("verdict") || !line["verdict"].is_string()) {
    return unverifiable("the verifier's line is not a verdict");
  }
  const auto kind = line["verdict"].get<std::string>();
  if (kind == "refused") {
    const auto reason = line.find("reason");
    if (reason == line.end() || !reason->is_string() || reason->get<std::string>().empty() ||
        reason->get<std::string>().size() > kMaxReason) {
      return unverifiable("the verifier refused the run without a reason");
    }
    Verdict verdict;
    verdict.kind = Verdict::Kind::Refused;
    verdict.reason = reason->get<std::string>();
    return verdict;
  }
  if (kind != "won") return unverifiable("unknown verdict " + kind);
  auto integer = [&](const char* key, std::int64_t min,
                     std::int64_t max) -> std::optional<std::int64_t> {
    const auto found = line.find(key);
    if (found == line.end() || !found->is_number_integer()) return std::nullopt;
    const auto value = found->get<std::int64_t>();
    if (value < min || value > max) return std::nullopt;
    return value;
  };
  auto text = [&](const char* key) -> std::string {
    const auto found = line.find(key);
    return found != line.end() && found->is_string() ? found->get<std::string>() : std::string{};
  };
  Verdict verdict;
  verdict.kind = Verdict::Kind::Won;
  verdict.build = text("build");
  verdict.run = text("run");
  const auto level = integer("level", 1, kLevels);
  const auto ship = integer("ship", 0, 1000);
  const auto frames = integer("frames", 0, std::numeric_limits<std::int64_t>::max());
  const auto sim = line.find("sim_seconds");
  if (verdict.build != build) return unverifiable("the verdict names build " + verdict.build);
  if (!isRunId(verdict.run) || !level || !ship || !frames || sim == line.end() ||
      !sim->is_number() || !std::isfinite(sim->get<double>()) || sim->get<double>() < 0) {
    return unverifiable("the won verdict lacks a field or holds a bad value");
  }
  verdict.level = *level;
  verdict.ship = *ship;
  verdict.frames = *frames;
  verdict.simSeconds = sim->get<double>();
  return verdict;
}

}  // namespace server
