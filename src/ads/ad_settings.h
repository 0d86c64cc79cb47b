// The ad layer's configuration: the SDK key, the ad unit ids and how the built-in ad network
// answers.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace ads {

// How the built-in ad network answers loads: with an ad, with a failure, or with no ad to fill.
enum class LoadAnswer { Serve, Fail, NoFill };

struct AdSettings {
  std::string sdkKey;  // a secret: never logged
  std::string interstitialUnitId;
  std::string rewardedUnitId;
  std::string bannerUnitId;
  std::string appOpenUnitId;
  std::string rewardedInterstitialUnitId;  // a placeholder: no unit is configured
  std::string mrecUnitId;                  // a placeholder: no unit is configured
  // Ids of the second ad network the start-scene controller keeps; not read.
  std::string adMobInterstitialId;
  std::string adMobBannerId;
  std::string adMobRewardId;

  LoadAnswer loads = LoadAnswer::Serve;
  bool networkReachable = true;
  float loadSeconds = 1.0f;                  // real seconds from a load request to its answer
  float interstitialClosableSeconds = 3.0f;  // before the close button of an interstitial works
  float videoSeconds = 15.0f;                // length of a rewarded video

  // No interstitial before the player's first won level.
  bool interstitialAfterFirstWin = true;
  // Seconds of play (the game running unpaused) at least between two interstitials.
  float interstitialMinPlaySeconds = 180.0f;
};

// The environment variable that holds the SDK key; it wins over the file's `sdk_key`.
inline constexpr const char* kSdkKeyVariable = "SATSFERRY_ADS_SDK_KEY";

// Reads the TOML file; a missing file gives the defaults. A bad value is an error naming it.
std::variant<AdSettings, std::string> loadAdSettings(const std::filesystem::path& file);

// An SDK key has 86 letters, digits, '-' or '_'.
bool isSdkKeyShaped(const std::string& key);
// A unit id has 16 hex digits.
bool isUnitIdShaped(const std::string& id);

}  // namespace ads
