// Reading the ad layer's TOML settings with toml++, checking each value where it enters.
#include "ads/ad_settings.h"

#include <toml++/toml.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace ads {

namespace {

constexpr std::size_t kSdkKeyLength = 86;
constexpr std::size_t kUnitIdLength = 16;
constexpr double kLongestWait = 600.0;  // no configured wait may hold the game longer
constexpr double kLongestGap = 86400.0;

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

std::string readSeconds(const toml::table& table, const char* section, const char* key,
                        double longest, float& target) {
  const toml::node* node = table.at_path(fmt::format("{}.{}", section, key)).node();
  if (!node) return "";
  const auto value = node->value<double>();
  if (!value || *value < 0.0 || *value > longest) {
    return fmt::format("{}.{} should be a number of seconds from 0 to {}", section, key, longest);
  }
  target = static_cast<float>(*value);
  return "";
}

std::string readSwitch(const toml::table& table, const char* section, const char* key,
                       bool& target) {
  const toml::node* node = table.at_path(fmt::format("{}.{}", section, key)).node();
  if (!node) return "";
  if (!node->is_boolean()) return fmt::format("{}.{} should be true or false", section, key);
  target = *node->value<bool>();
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
        readSwitch(table, "network", "reachable", settings.networkReachable),
        readSeconds(table, "network", "load_seconds", kLongestWait, settings.loadSeconds),
        readSeconds(table, "network", "interstitial_closable_seconds", kLongestWait,
                    settings.interstitialClosableSeconds),
        readSeconds(table, "network", "video_seconds", kLongestWait, settings.videoSeconds),
        readSwitch(table, "interstitial", "after_first_win", settings.interstitialAfterFirstWin),
        readSeconds(table, "interstitial", "min_play_seconds", kLongestGap,
                    settings.interstitialMinPlaySeconds)}) {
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
