// The persistent rewards object and its components' settings.
#include "rewards/rewards_session.h"

#include "platform/engine/world.h"

#include "rewards/FireBaseDatabaseController.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/TimeManger.h"
#include "rewards/ZBDLoginController.h"

namespace rewards {

void buildRewardsSession(const RewardsSettings& settings) {
  // Every setting is in place before the first Awake (the wallet login reads the launch address).
  const platform::World::Batch batch(platform::World::current());
  platform::GameObject& session = platform::GameObject::create("RewardsSession");
  auto& controller = session.addComponent<PlayfabGameController>();
  controller.WannaUseLeaderboard = settings.WannaUseLeaderboard;
  controller.titleId = settings.titleId;
  controller.ShowTournamentPanel = settings.ShowTournamentPanel;
  controller.satsRedeemedValue = settings.satsRedeemedValue;
  controller.info = {{"GetUserVirtualCurrency", settings.getUserVirtualCurrency},
                     {"GetUserAccountInfo", true}};
  auto& wallet = session.addComponent<ZBDLoginController>();
  wallet.baseUrl = settings.walletBaseUrl;
  wallet.clientId = settings.clientId;
  wallet.redirectUrl = settings.redirectUrl;
  wallet.WannaUseFirebase = settings.WannaUseFirebase;
  session.addComponent<TimeManger>();
  session.addComponent<FireBaseDatabaseController>().rootUrl = settings.databaseRootUrl;
}

}  // namespace rewards
