// Every address, id and setting of the rewards, as config/game.toml names them.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace rewards {

struct RewardsSettings {
  // Backend. An empty address means the server the game embeds.
  std::string backendUrl;
  std::string titleId = "SATSFERRY";
  bool getUserVirtualCurrency = true;  // the sign-in's info request
  bool WannaUseLeaderboard = true;
  int ShowTournamentPanel = 0;
  int satsRedeemedValue = 200;  // daily withdrawal cap

  // Wallet login. An empty base address means the sandbox wallet the game embeds.
  std::string walletBaseUrl;
  std::string clientId = "satsferry-sandbox";
  std::string redirectUrl = "satsferry://wallet-login";
  bool WannaUseFirebase = true;

  // World time: base address to which "api/ip" is added; empty: the embedded server.
  std::string worldTimeUrl;

  // Withdrawal cooldown.
  int cooldownHours = 24;
  int cooldownMinutes = 0;
  int cooldownSeconds = 0;
  std::string cooldownStateKey = "CashOutTime";
  std::string cooldownDayKey = "CashOutDay";

  // Realtime database root, ending with "/"; empty: the embedded server's user records.
  std::string databaseRootUrl;

  // Sharing.
  std::string productName = "Sats Ferry";
  std::string applicationIdentifier = "com.satsferry.game";
  std::string storeHost = "https://play.google.com/";

  // Embedded sandbox wallet: approve its login page at once, as this wallet user.
  bool sandboxAutoApprove = false;
  std::string sandboxGamertag = "sandbox-player";
  std::string sandboxEmail = "player@sandbox.invalid";
};

// The settings in `file` over the defaults; an error text naming the file and the setting
// when it cannot be read.
std::variant<RewardsSettings, std::string> loadRewardsSettings(const std::filesystem::path& file);

}  // namespace rewards
