// Reading the ad layer's TOML settings with toml++, checking each value where it enters.
#include "ads/ad_settings.h"

#include <toml++/toml.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

namespace ads {

namespace {

constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kUnitIdLength = 16;
constexpr double kLongestWait = 600.0;  // no configured wait may hold the game longer

// Reads a string; returns the problem, or empty.
std::string readText(const toml::table& table, const char* section, const char* key,
                     std::string& target) {
  const toml::node* node = table.at_path(fmt::format("{}.{}", section, key)).node();
  if (!node) return "";
  const auto value = node->value<std::string>();
  if (!value || !node->is_string()) return fmt::format("{}.{} should be a string", section, key);
  target = *value;
  return "";
}

std::string readSeconds(const toml::table& table, const char* key, float& target) {
  const toml::node* node = table.at_path(fmt::format("network.{}", key)).node();
  if (!node) return "";
  const auto value = node->value<double>();
  if (!value || *value < 0.0 || *value > kLongestWait) {
    return fmt::format("network.{} should be a number of seconds from 0 to {}", key, kLongestWait);
  }
  target = static_cast<float>(*value);
  return "";
}

std::string readUnit(const toml::table& table, const char* key, std::string& target) {
  if (auto problem = readText(table, "units", key, target); !problem.empty()) return problem;
  if (!target.empty() && !isUnitIdShaped(target)) {
    return fmt::format("units.{} should be 16 hex digits", key);
  }
  return "";
}

}  // namespace

bool isSdkKeyShaped(const std::string& key) {
  return key.size() == kSdkKeyLength && std::all_of(key.begin(), key.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '-' || c == '_';
         });
}

bool isUnitIdShaped(const std::string& id) {
  return id.size() == kUnitIdLength &&
         std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isxdigit(c); });
}

std::variant<AdSettings, std::string> loadAdSettings(const std::filesystem::path& file) {
  AdSettings settings;
  toml::table table;
  std::error_code missing;
  if (std::filesystem::exists(file, missing)) {
    try {
      table = toml::parse_file(file.string());
    } catch (const toml::parse_error& error) {
      return fmt::format("ad settings {}: {}", file.string(), error.description());
    }
  }
  std::string loads = "serve";
  std::optional<bool> reachable = table.at_path("network.reachable").value<bool>();
  if (table.at_path("network.reachable").node() && !reachable) {
    return fmt::format("ad settings {}: network.reachable should be true or false", file.string());
  }
  if (reachable) settings.networkReachable = *reachable;
  for (std::string problem :
       {readText(table, "sdk", "sdk_key", settings.sdkKey),
        readUnit(table, "interstitial", settings.interstitialUnitId),
        readUnit(table, "rewarded", settings.rewardedUnitId),
        readUnit(table, "banner", settings.bannerUnitId),
        readUnit(table, "app_open", settings.appOpenUnitId),
        readText(table, "units", "rewarded_interstitial", settings.rewardedInterstitialUnitId),
        readText(table, "units", "mrec", settings.mrecUnitId),
        readText(table, "admob", "interstitial", settings.adMobInterstitialId),
        readText(table, "admob", "banner", settings.adMobBannerId),
        readText(table, "admob", "reward", settings.adMobRewardId),
        readText(table, "network", "loads", loads),
        readSeconds(table, "load_seconds", settings.loadSeconds),
        readSeconds(table, "interstitial_closable_seconds", settings.interstitialClosableSeconds),
        readSeconds(table, "video_seconds", settings.videoSeconds)}) {
    if (!problem.empty()) return fmt::format("ad settings {}: {}", file.string(), problem);
  }
  if (loads == "serve") {
    settings.loads = LoadAnswer::Serve;
  } else if (loads == "fail") {
    settings.loads = LoadAnswer::Fail;
  } else if (loads == "no_fill") {
    settings.loads = LoadAnswer::NoFill;
  } else {
    return fmt::format("ad settings {}: network.loads should be serve, fail or no_fill",
                       file.string());
  }
  if (const char* key = std::getenv(kSdkKeyVariable); key && *key) settings.sdkKey = key;
  // The key is checked for its shape only; its value stays out of every message.
  if (!settings.sdkKey.empty() && !isSdkKeyShaped(settings.sdkKey)) {
    return fmt::format("ad settings {}: the SDK key should be 86 letters, digits, '-' or '_'",
                       file.string());
  }
  return settings;
}

}  // namespace ads
