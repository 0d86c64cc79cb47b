// The whole sats loop, headless, on a fresh data folder with the embedded rewards server and the
// sandbox wallet approving logins at once: sign-in, a display name, a won level's sat, the wallet
// login through the browser and the deep link, payouts, the daily cap and its cooldown.
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "app/autopilot/autopilot.h"
#include "app/level_start.h"
#include "app/rewards_runtime.h"
#include "app/run_report.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/ipc/deep_links.h"
#include "platform/ipc/system_browser.h"
#include "platform/physics/physics_world.h"
#include "platform/settings/open_settings_store.h"
#include "platform/settings/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/touch_screen_keyboard.h"
#include "platform/ui/ui_system.h"
#include "rewards/PlayfabGameController.h"
#include "rewards/RewardsServices.h"
#include "rewards/TimeCashOutMnager.h"
#include "rewards/TimeManger.h"
#include "rewards/ZBDLoginController.h"
#include "rewards/rewards_panels.h"
#include "scenes/all_levels/all_levels_scene.h"
#include "scenes/scene_catalog.h"
#include "server/admin/admin_commands.h"
#include "server/server.h"
#include "state/StaticVariables.h"
#include "tools/sandbox_wallet/sandbox_wallet.h"

namespace {

using namespace std::chrono_literals;
using platform::GameObject;

constexpr const char* kMenu = "RewardsLoopMenu";
constexpr float kFrame = 0.02f;

// The embedded server's clock, moved on by whole days, or standing at a set instant.
std::atomic<int> serverDaysAhead{0};
std::atomic<std::int64_t> serverStandsAt{0};  // unix seconds; 0: the clock runs
std::chrono::system_clock::time_point serverNow() {
  if (const auto at = serverStandsAt.load(); at != 0) {
    return std::chrono::system_clock::time_point{std::chrono::seconds{at}};
  }
  return std::chrono::system_clock::now() + std::chrono::hours{24} * serverDaysAhead.load();
}

std::int64_t unixSeconds(std::chrono::sys_days day, std::chrono::seconds timeOfDay) {
  return std::chrono::sys_seconds{day + timeOfDay}.time_since_epoch().count();
}

// The device's time zone for one test.
class DeviceTimeZone {
 public:
  explicit DeviceTimeZone(const char* zone) {
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~DeviceTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

std::filesystem::path freshFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rewards-loop-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// One run of the game: settings store, world and the rewards' runtime on `dataDir`.
class GameRun {
 public:
  // With `backendUrl` the game talks to that backend instead of the embedded server.
  explicit GameRun(const std::filesystem::path& dataDir, const std::string& backendUrl = "")
      : store_(platform::openSettingsStore(dataDir / "settings.sqlite3")) {
    rewards::PlayfabGameController::EarnSatBool = false;  // a new process
    platform::PlayerPrefs::install(*store_);
    world = std::make_unique<platform::World>();
    world->addSystem(ui_);
    physics_ = std::make_unique<platform::PhysicsWorld>(*world);
    rewards::RewardsSettings settings;
    settings.sandboxAutoApprove = true;
    auto started = app::RewardsRuntime::start(
        {dataDir, settings, backendUrl, serverNow, SATSFERRY_BINARY}, *world);
    if (auto* error = std::get_if<std::string>(&started)) ADD_FAILURE() << *error;
    runtime = std::move(std::get<std::unique_ptr<app::RewardsRuntime>>(started));
    platform::SystemBrowser::setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    world->openScene(kMenu);
  }
  ~GameRun() {
    platform::SystemBrowser::setOpener({});
    runtime.reset();
    physics_.reset();
    world->removeSystem(ui_);
    world.reset();
    platform::PlayerPrefs::uninstall();
  }

  bool stepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      world->step(kFrame);
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }
  void press(const char* name) {
    ASSERT_TRUE(platform::EventSystem::pressByName(name)) << name;
    world->step(kFrame);
  }
  // A new menu scene, its panels built afresh, with the withdraw panel open.
  void reopenWithdrawPanel() {
    world->loadScene(kMenu);
    world->step(kFrame);
    world->step(kFrame);
    press(rewards::rewards_names::kHeaderWithdraw);
  }
  GameObject* shown(const char* name) const { return GameObject::find(name); }
  std::string text(const char* name) const {
    GameObject* object = GameObject::find(name);
    const auto* label = object ? object->getComponent<platform::Text>() : nullptr;
    return label ? label->text : "<none>";
  }
  // The complete page's sat, shown or still waiting out of sight.
  std::string completePageSat() const {
    for (const auto& object : world->objects()) {
      if (object->isDestroyed() || object->name() != "SatEarned_V") continue;
      return object->getComponent<platform::Text>()->text;
    }
    return "<none>";
  }
  platform::Button* button(const char* name) const {
    GameObject* object = GameObject::find(name);
    return object ? object->getComponent<platform::Button>() : nullptr;
  }
  // Plays level 1 with the autopilot until it is won and the complete page is up.
  void winLevel() {
    app::LaunchOptions level;
    level.level = 1;
    app::startInLevel(level);
    world->loadScene(scenes::kAllLevelsScene);
    world->step(kFrame);
    app::Autopilot autopilot(app::AutopilotGoal::Win, 1);
    for (int frame = 0; frame < 9000 && !state::StaticVariables::sv_levelComplete; ++frame) {
      autopilot.beforeFrame(frame * kFrame);
      world->step(kFrame);
    }
    ASSERT_TRUE(state::StaticVariables::sv_levelComplete);
    ASSERT_TRUE(stepUntil([this] { return shown("LevelComplete_UI") != nullptr; }));
  }
  rewards::PlayfabGameController& session() const {
    return *rewards::PlayfabGameController::Instance;
  }

  // The browser of the test: asks the sandbox's authorize page for the login last opened and
  // answers its redirect, the link the desktop hands to `satsferry --deep-link`.
  std::string approveLogin() {
    if (opened.empty()) return "";
    const std::string url = opened.back();
    const std::string base = runtime->settings().walletBaseUrl;
    EXPECT_TRUE(url.starts_with(base + "v0/oauth2/authorize?")) << url;
    httplib::Client browser("127.0.0.1", runtime->sandboxWallet()->port());
    const auto page = browser.Get(url.substr(base.size() - 1));
    if (!page || page->status != 302) return "";
    return page->get_header_value("Location");
  }
  // The redirect goes to the running game.
  void followLogin() {
    const std::string redirect = approveLogin();
    ASSERT_FALSE(redirect.empty());
    platform::DeepLinks::deliver(redirect);
    ASSERT_TRUE(stepUntil([] { return rewards::ZBDLoginController::instance->LoggedIn; }));
  }
  std::int64_t paidSats() const {
    const auto payments = runtime->sandboxWallet()->payments();
    return std::accumulate(payments.begin(), payments.end(), std::int64_t{0},
                           [](std::int64_t sum, const tools::SandboxPayment& p) {
                             EXPECT_EQ(p.gamertag, "sandbox-player");
                             return sum + p.millisats / 1000;
                           });
  }

  std::unique_ptr<platform::World> world;
  std::unique_ptr<app::RewardsRuntime> runtime;
  std::vector<std::string> opened;

 private:
  std::unique_ptr<platform::SettingsStore> store_;
  platform::UiSystem ui_;
  std::unique_ptr<platform::PhysicsWorld> physics_;
};

// An operator's command against the embedded server's database, as `satsferry-server admin`.
void runAdmin(const std::filesystem::path& dataDir, std::vector<std::string> args) {
  CLI::App app;
  auto* admin = app.add_subcommand("admin");
  const auto run = server::addAdminCommands(*admin);
  args.insert(args.begin(), "admin");
  std::reverse(args.begin(), args.end());
  app.parse(args);
  server::ServerConfig config;
  config.database = "sqlite:" + (dataDir / "rewards.sqlite3").string();
  std::ostringstream out;
  EXPECT_EQ(run(config, out), 0) << out.str();
}

class RewardsLoop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static const auto loaded = scenes::loadGameData(SATSFERRY_GAME_DATA_DIR);
    ASSERT_TRUE(std::holds_alternative<scenes::GameData>(loaded));
    scenes::registerScenes(std::get<scenes::GameData>(loaded));
    platform::SceneManager::registerScene(kMenu, [] {
      GameObject& canvas = GameObject::create("MenuCanvas");
      canvas.addComponent<platform::Canvas>();
      rewards::buildBalanceHeader(canvas);
      rewards::attachRewardsPanels(canvas);
    });
  }
  std::filesystem::path dataDir = freshFolder();
};

TEST_F(RewardsLoop, EarnsALevelsSatWithdrawsItThenHitsTheDailyCapUntilALaterServerDay) {
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    ASSERT_TRUE(run.stepUntil([&] { return run.shown("UserNamePanel") != nullptr; }));
    run.press(rewards::rewards_names::kNameField);
    ASSERT_NE(platform::TouchScreenKeyboard::current(), nullptr);
    platform::TouchScreenKeyboard::current()->type("Ferry Tester");
    run.world->step(kFrame);
    EXPECT_EQ(run.session().UserNameField->text, "Ferry Tester");
    run.press("SetNameButton");
    ASSERT_TRUE(run.stepUntil([&] { return run.shown("UserNamePanel") == nullptr; }));

    run.winLevel();
    EXPECT_EQ(run.completePageSat(), "+1 sat (pending)");
    ASSERT_TRUE(run.stepUntil([&] { return run.session().Totalsats == 1; }));
    EXPECT_EQ(run.completePageSat(), "+1 sat");
    run.runtime->drain(5s);
    EXPECT_EQ(app::buildRunReport({})["sats"], 1);

    run.world->loadScene(kMenu);
    run.world->step(kFrame);
    run.world->step(kFrame);
    EXPECT_EQ(run.text(rewards::rewards_names::kHeaderText), "1 sats");
    EXPECT_EQ(run.text(rewards::rewards_names::kHeaderWithdrawable), "1 to withdraw today");

    run.press(rewards::rewards_names::kHeaderWithdraw);
    run.press(rewards::rewards_names::kWithdraw);
    EXPECT_EQ(run.opened.size(), 1u);  // the wallet login, and no withdrawal sent
    EXPECT_EQ(run.paidSats(), 0);
    run.followLogin();
    EXPECT_EQ(rewards::ZBDLoginController::instance->zbdTag, "sandbox-player");
    EXPECT_EQ(run.text("GamerTagText"), "sandbox-player");

    run.press(rewards::rewards_names::kWithdraw);
    ASSERT_TRUE(run.stepUntil([&] { return run.paidSats() == 1 && run.session().Totalsats == 0; }));
    EXPECT_NE(run.shown("NoticeMsg"), nullptr);
    EXPECT_EQ(run.text("FillText"), "1/200");
  }

  serverDaysAhead = 1;
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    EXPECT_EQ(run.shown("UserNamePanel"), nullptr);  // the name is kept
    runAdmin(dataDir,
             {"grant", rewards::RewardsServices::backend().playFabId(), "250", "--reason", "test"});
    run.session().GetPoint();
    ASSERT_TRUE(run.stepUntil([&] { return run.session().Totalsats == 250; }));
    ASSERT_TRUE(run.stepUntil([&] { return run.session().satsRedeemed == 0; }));

    run.press(rewards::rewards_names::kHeaderWithdraw);
    run.press(rewards::rewards_names::kWithdraw);
    run.followLogin();
    run.press(rewards::rewards_names::kWithdraw);
    ASSERT_TRUE(run.stepUntil([&] { return run.paidSats() == 200; }));
    ASSERT_TRUE(run.stepUntil([&] {
      return !run.button(rewards::rewards_names::kWithdraw)->interactable &&
             run.text("CooldownLabel").starts_with("Come back in ");
    }));
    EXPECT_TRUE(run.text("CooldownLabel").ends_with(" to more Withdrawal"))
        << run.text("CooldownLabel");
    EXPECT_EQ(run.text("FillText"), "200/200");
    ASSERT_TRUE(run.stepUntil([&] { return run.session().Totalsats == 50; }));
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text(rewards::rewards_names::kHeaderWithdrawable) == "0 to withdraw today";
    })) << "the day's 200 are withdrawn";

    // The menu opened again the same day: still blocked.
    run.reopenWithdrawPanel();
    ASSERT_TRUE(
        run.stepUntil([&] { return run.text("CooldownLabel").starts_with("Come back in "); }));
    EXPECT_FALSE(run.button(rewards::rewards_names::kWithdraw)->interactable);

    serverDaysAhead = 2;
    run.reopenWithdrawPanel();
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text("CooldownLabel") == "*You can withdraw 200 sats in a day.";
    })) << run.text("CooldownLabel")
        << " at " << rewards::TimeManger::sharedInstance->_timeData << ", stored "
        << platform::PlayerPrefs::GetString("CashOutTime") << " "
        << platform::PlayerPrefs::GetInt("CashOutDay");
    EXPECT_TRUE(run.button(rewards::rewards_names::kWithdraw)->interactable);
  }
  std::filesystem::remove_all(dataDir);
}

TEST_F(RewardsLoop, AWalletLoginWhoseRedirectStartsTheClosedGameIsFinishedByThatStart) {
  std::string redirect;
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    run.press(rewards::rewards_names::kHeaderWithdraw);
    run.press(rewards::rewards_names::kWithdraw);
    redirect = run.approveLogin();
    ASSERT_TRUE(redirect.starts_with("satsferry://wallet-login?code=")) << redirect;
  }
  // The game was closed before the browser handed the redirect over, so the link starts it.
  platform::DeepLinks::setLaunchAddress(redirect);
  {
    GameRun run(dataDir);
    const bool linked = run.stepUntil([] {
      return rewards::ZBDLoginController::instance &&
             rewards::ZBDLoginController::instance->LoggedIn;
    });
    platform::DeepLinks::setLaunchAddress("");
    ASSERT_TRUE(linked);
    EXPECT_EQ(rewards::ZBDLoginController::instance->zbdTag, "sandbox-player");
    EXPECT_EQ(rewards::ZBDLoginController::instance->zbdEmail, "player@sandbox.invalid");
  }
  std::filesystem::remove_all(dataDir);
}

TEST_F(RewardsLoop, AtTheCapTheWithdrawalWaitsForTheServersDayNotTheDevicesAndSaysHowLong) {
  using namespace std::chrono;
  // The device is nine hours ahead of the server's day (UTC): its midnight comes first.
  const DeviceTimeZone tokyo{"JST-9"};
  const sys_days day = year{2026} / December / 23;
  serverStandsAt = unixSeconds(day, hours{14} + minutes{30});  // 23:30 on the device
  const char* const next = rewards::rewards_names::kNextWithdrawal;
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    runAdmin(dataDir,
             {"grant", rewards::RewardsServices::backend().playFabId(), "250", "--reason", "test"});
    run.session().GetPoint();
    ASSERT_TRUE(run.stepUntil([&] { return run.session().Totalsats == 250; }));
    run.press(rewards::rewards_names::kHeaderWithdraw);
    run.press(rewards::rewards_names::kWithdraw);
    run.followLogin();
    run.press(rewards::rewards_names::kWithdraw);
    ASSERT_TRUE(run.stepUntil([&] { return run.paidSats() == 200; }));
    ASSERT_TRUE(run.stepUntil([&] { return run.text(next) == "Next withdrawal in 9 h 30 min"; }))
        << run.text(next);
    EXPECT_FALSE(run.button(rewards::rewards_names::kWithdraw)->interactable);
  }

  // 00:30 on the device, a new day there; 15:30 on the server, the same day.
  serverStandsAt += 3600;
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    run.press(rewards::rewards_names::kHeaderWithdraw);
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text(next) == "Next withdrawal in 8 h 30 min" &&
             run.text("CooldownLabel").starts_with("Come back in 08:");
    })) << run.text(next)
        << " / " << run.text("CooldownLabel");
    EXPECT_FALSE(run.button(rewards::rewards_names::kWithdraw)->interactable);
    EXPECT_EQ(run.text("FillText"), "200/200");
    run.session().WithdrawAll();
    run.stepUntil([] { return false; }, 300ms);
    EXPECT_EQ(run.text("ErrorMsg"),
              "Today's 200 sats are withdrawn. Next withdrawal in 8 h 30 min.")
        << "no request for 0 sats, nor the server's words about it";

    // Five seconds before the server's midnight; the game finds the new day as it begins.
    serverStandsAt = unixSeconds(day, hours{23} + minutes{59} + seconds{55});
    run.reopenWithdrawPanel();
    ASSERT_TRUE(run.stepUntil([&] { return run.text(next) == "Next withdrawal in 1 min"; }))
        << run.text(next);
    serverStandsAt = unixSeconds(day + days{1}, seconds{6});
    ASSERT_TRUE(run.stepUntil([&] {
      return run.button(rewards::rewards_names::kWithdraw)->interactable;
    })) << run.text(next)
        << " / " << run.text("CooldownLabel");
    EXPECT_EQ(run.text(next), "");
    EXPECT_EQ(run.text("CooldownLabel"), "*You can withdraw 200 sats in a day.");
    EXPECT_EQ(run.text("FillText"), "0/200");
    run.press(rewards::rewards_names::kWithdraw);
    run.followLogin();
    run.press(rewards::rewards_names::kWithdraw);
    ASSERT_TRUE(run.stepUntil([&] { return run.paidSats() == 50; }));
  }
  serverStandsAt = 0;
  std::filesystem::remove_all(dataDir);
}

TEST_F(RewardsLoop, TheWithdrawPanelShowsALimitedCapOrAHoldAndADisabledAccountIsToldSo) {
  const char* const withdraw = rewards::rewards_names::kWithdraw;
  {
    GameRun run(dataDir);
    ASSERT_TRUE(run.stepUntil([&] { return run.session().signedIn(); }));
    const std::string player = rewards::RewardsServices::backend().playFabId();
    runAdmin(dataDir, {"grant", player, "50", "--reason", "test"});

    runAdmin(dataDir, {"player", player, "limited", "--reason", "review"});
    run.reopenWithdrawPanel();
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text("CooldownLabel") == "*You can withdraw 20 sats in a day.";
    })) << run.text("CooldownLabel");
    EXPECT_EQ(run.text("FillText"), "0/20");
    EXPECT_TRUE(run.button(withdraw)->interactable);

    runAdmin(dataDir, {"player", player, "withdraw-lock", "--reason", "support #9"});
    run.reopenWithdrawPanel();
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text("CooldownLabel") == rewards::TimeCashOutMnager::kOnHold;
    })) << run.text("CooldownLabel");
    EXPECT_FALSE(run.button(withdraw)->interactable);
    run.session().GetPoint();
    ASSERT_TRUE(run.stepUntil([&] {
      return run.text(rewards::rewards_names::kHeaderWithdrawable) == "0 to withdraw today" &&
             run.session().Totalsats == 50;
    }));
    run.session().WithdrawAll();
    EXPECT_EQ(run.text("ErrorMsg"), rewards::TimeCashOutMnager::kOnHold);
    EXPECT_TRUE(run.opened.empty()) << "no wallet login for a held account";

    runAdmin(dataDir, {"player", player, "disabled", "--reason", "fraud"});
  }
  GameRun run(dataDir);
  ASSERT_TRUE(run.stepUntil([] { return GameObject::find("SatsDisabledNotice") != nullptr; }));
  EXPECT_EQ(run.text("SatsDisabledNoticeText"), rewards::PlayfabGameController::kDisabled);
  EXPECT_EQ(run.shown("SatsOfflineNotice"), nullptr);
  EXPECT_EQ(run.shown("SatsLoadingCover"), nullptr);
  EXPECT_FALSE(run.session().signedIn());
  std::filesystem::remove_all(dataDir);
}

TEST_F(RewardsLoop, AWinOfflineSaysItsSatIsSentLater) {
  GameRun run(dataDir, "http://127.0.0.1:1/");
  ASSERT_TRUE(run.stepUntil([] { return GameObject::find("SatsOfflineNotice") != nullptr; }));
  run.winLevel();
  EXPECT_EQ(run.completePageSat(), "+1 sat (sent later)");
  EXPECT_EQ(run.session().Totalsats, 0);
  std::filesystem::remove_all(dataDir);
}

}  // namespace
