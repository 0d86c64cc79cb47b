// The cloud-script functions of the game: run tickets, verified level wins, sats reads, the wheel's
// spins, the day's withdrawals, the player's state, the withdrawal itself and the wallet login's
// code exchange.
#include "server/api/cloud_script.h"

#include <map>
#include <variant>

#include "platform/core/crypto.h"
#include "platform/core/log.h"
#include "server/http/api_error.h"
#include "server/http/request_fields.h"
#include "server/verify/run_ids.h"

namespace server {

namespace {

using nlohmann::json;

json answer(const std::string& type, bool success, json data) {
  return {{"type", type}, {"success", success}, {"data", std::move(data)}};
}

json runAnswer(const std::string& status, bool success, std::string data) {
  json result = answer("addPoint", success, std::move(data));
  result["status"] = status;
  return result;
}

// A refusal names its kind too, so a game that sends a run again can tell "replayed" apart.
json refusedAnswer(const RunRefusal& refusal) {
  json result = runAnswer(refusal.kind == "busy" ? "busy" : "refused", false, refusal.reason);
  result["reason"] = refusal.kind;
  return result;
}

json refused(Services& services, const RunRefusal& refusal) {
  services.metrics.countRunRefusal(refusal.kind);
  return refusedAnswer(refusal);
}

// A level win: credited once the replay of its record wins, queued while the replay runs.
ApiAnswer addPoint(Services& services, const std::string& playerId,
                   const RequestFields& parameter) {
  const auto& verify = services.config.verify;
  const auto amount =
      parameter.requiredInteger("amount", 1, services.config.limits.maxCreditPerCall);
  // Level wins only: a wheel prize is paid by the spin the server drew.
  if (const auto reason = parameter.optionalString("reason", 100); reason && *reason != "level") {
    return answer("addPoint", false,
                  "addPoint credits level wins only; wheel prizes are paid by spinWheel");
  }
  const auto record = parameter.optionalString("record", verify.maxRecordBytes);
  if (!record) return refused(services, {"record", run_refusals::kNoRecord});
  const auto build = parameter.requiredString("build", 100);
  if (!isBuildId(build)) throw api_errors::invalidParams("build is not a build id", {});
  const auto ticket = parameter.optionalString("ticket", 64);
  if (ticket && !isRunId(*ticket)) throw api_errors::invalidParams("ticket is not a ticket id", {});
  if (!platform::base64Decode(*record)) {
    return refused(services, {"record", "The record is not readable"});
  }
  if (acceptedBuild(verify, build) == nullptr) {
    return refused(services, run_refusals::unacceptedBuild(build));
  }
  auto& verification = services.verification;
  const auto queued = verification.queue.enqueue(playerId, amount, build, ticket, *record);
  if (const auto* refusal = std::get_if<RunRefusal>(&queued)) {
    if (refusal->kind == RunQueue::kNoAccount) throw api_errors::accountNotFound();
    return refused(services, *refusal);
  }
  verification.pool.wake();
  const auto done = verification.pool.await(
      std::get<std::int64_t>(queued),
      std::chrono::duration_cast<std::chrono::milliseconds>(verify.answerWait));
  switch (done.status) {
    case RunAnswer::Status::Credited:
      return runAnswer("credited", true, done.text);
    case RunAnswer::Status::Refused:
      return refusedAnswer({done.kind, done.text});
    case RunAnswer::Status::Waiting:
      break;
  }
  return runAnswer("queued", true,
                   "The run's replay is still under way; the sat is credited when it ends, "
                   "nothing more to send");
}

ApiAnswer startRun(Services& services, const std::string& playerId,
                   const RequestFields& parameter) {
  const auto level = parameter.requiredInteger("level", 1, kLevels);
  const auto issued = services.verification.tickets.issue(playerId, level);
  if (const auto* refusal = std::get_if<RunRefusal>(&issued)) {
    return answer("startRun", false, refusal->reason);
  }
  return answer("startRun", true, std::get<std::string>(issued));
}

ApiAnswer spinWheel(Services& services, const std::string& playerId, const RequestFields&) {
  const auto outcome = services.wheel.spin(playerId);
  switch (outcome.refusal) {
    case SpinRefusal::NoAccount:
      throw api_errors::accountNotFound();
    case SpinRefusal::NoWheel:
      return answer("spinWheel", false, "The wheel is not set up on this server");
    case SpinRefusal::NoSpinsLeft:
      return answer("spinWheel", false,
                    "No spins left today: all " + std::to_string(services.wheel.spinsPerDay()) +
                        " of the day's spins are used; the wheel turns again tomorrow");
    case SpinRefusal::BalanceLimit:
      return answer("spinWheel", false, "The balance cannot grow any further");
    case SpinRefusal::None:
      break;
  }
  json result = answer("spinWheel", true, std::to_string(outcome.prize));
  result["spinsLeft"] = outcome.spinsLeft;
  return result;
}

Balances balancesOf(Services& services, const std::string& playerId) {
  const auto balances = services.ledger.balances(playerId);
  if (!balances) throw api_errors::accountNotFound();
  return *balances;
}

ApiAnswer getPoints(Services& services, const std::string& playerId, const RequestFields&) {
  return answer("getPoints", true, std::to_string(balancesOf(services, playerId).balance));
}

ApiAnswer getSatRedeemed(Services& services, const std::string& playerId, const RequestFields&) {
  return answer("getsatRedeemed", true,
                std::to_string(balancesOf(services, playerId).redeemedToday));
}

// What the withdraw panel says: the state's name in data, the player's daily cap, what the
// server's day has withdrawn and how long until that day ends, so the game counts days by the
// server's clock rather than its own.
ApiAnswer getPlayerState(Services& services, const std::string& playerId, const RequestFields&) {
  const auto state = services.states.stateOf(playerId);
  if (!state) throw api_errors::accountNotFound();
  json result = answer("getPlayerState", true, std::string{playerStateName(*state)});
  result["dailyCap"] = withdrawalCaps(services.config.limits).forPlayer(*state);
  result["redeemedToday"] = balancesOf(services, playerId).redeemedToday;
  result["nextDayInSeconds"] = services.clock.secondsToNextDay();
  return result;
}

ApiAnswer setSatRedeemed(Services& services, const std::string& playerId, const RequestFields&) {
  if (!services.ledger.resetRedeemedForNewDay(playerId)) throw api_errors::accountNotFound();
  return answer("setsatRedeemed", true,
                std::to_string(balancesOf(services, playerId).redeemedToday));
}

ApiAnswer hasDayPassed(Services& services, const std::string& playerId, const RequestFields&) {
  const auto passed = services.ledger.hasDayPassed(playerId);
  if (!passed) throw api_errors::accountNotFound();
  return answer("hasDayPassed", *passed, *passed ? "A new day began" : "Still the same day");
}

json withdrawAnswer(Services& services, const WithdrawAnswer& result) {
  if (!result.success && !result.unsettled && result.message != PayoutService::kLoginNeeded) {
    services.metrics.countFailure("withdraw_refused");
  }
  return answer("withdraw", result.success, result.message);
}

// The booking on the request's worker; the answer once the provider has answered the payment.
ApiAnswer withdraw(Services& services, const std::string& playerId,
                   const RequestFields& parameter) {
  const auto amount =
      parameter.requiredInteger("amount", 1, services.config.limits.dailyWithdrawCapSats);
  auto booked = services.payouts.book(playerId, amount);
  if (const auto* refused = std::get_if<WithdrawAnswer>(&booked)) {
    return withdrawAnswer(services, *refused);
  }
  return ApiAnswer::later([&services, intent = std::get<PayoutIntent>(std::move(booked))](
                              const ApiAnswer::Finish& finish) {
    services.payer.pay(intent, [&services, finish](const PayoutPayer::Settled& settled) {
      finish([&services, settled] { return withdrawAnswer(services, settled()); });
    });
  });
}

ApiAnswer getUserData(Services& services, const std::string& playerId,
                      const RequestFields& parameter) {
  const auto clientId = parameter.requiredString("client_id", 200);
  const auto verifier = parameter.requiredString("code_verifier", 128);
  const auto grantType = parameter.requiredString("grant_type", 50);
  const auto redirectUri = parameter.requiredString("redirect_uri", 2000);
  const auto code = parameter.requiredString("code", 2000);
  auto refuse = [](const std::string& message) {
    json result = answer("getUserData", false, {{"email", ""}, {"gamertag", ""}});
    result["message"] = message;
    return result;
  };
  if (grantType != "authorization_code") return refuse("grant_type must be authorization_code");
  // The secret held here belongs to one client id; a login for another app is not ours to finish.
  if (clientId != services.wallet.config().clientId) return refuse("Unknown client_id");
  if (verifier.size() < 43 || code.empty()) return refuse("Invalid code or code_verifier");
  // Each exchange is a call to the provider, so junk codes must not reach it at the player's pace.
  if (const int wait = services.codeExchanges.admit(playerId)) {
    services.metrics.countFailure("wallet_login_throttled");
    return refuse("Too many wallet logins; try again in " + std::to_string(wait) + " seconds");
  }

  const auto token = services.wallet.exchangeCode(code, verifier, redirectUri);
  if (const auto* failure = std::get_if<WalletFailure>(&token)) {
    Log::warning("wallet code exchange failed for player {}: {}", playerId, failure->message);
    services.metrics.countFailure("wallet_login");
    return refuse(failure->message);
  }
  const auto user = services.wallet.fetchUser(std::get<std::string>(token));
  if (const auto* failure = std::get_if<WalletFailure>(&user)) {
    Log::warning("wallet user lookup failed for player {}: {}", playerId, failure->message);
    services.metrics.countFailure("wallet_login");
    return refuse(failure->message);
  }
  const auto& walletUser = std::get<WalletUser>(user);
  if (!services.wallets.link(playerId, walletUser)) throw api_errors::accountNotFound();
  Log::info("player {} linked wallet {}", playerId, walletUser.gamertag);
  return answer("getUserData", true,
                {{"email", walletUser.email}, {"gamertag", walletUser.gamertag}});
}

using Function = ApiAnswer (*)(Services&, const std::string&, const RequestFields&);

const std::map<std::string, Function, std::less<>> kFunctions = {
    {"addPoint", addPoint},
    {"startRun", startRun},
    {"spinWheel", spinWheel},
    {"getPoints", getPoints},
    {"getsatRedeemed", getSatRedeemed},
    {"getPlayerState", getPlayerState},
    {"setsatRedeemed", setSatRedeemed},
    {"hasDayPassed", hasDayPassed},
    {"withdraw", withdraw},
    {"getUserData", getUserData},
};

}  // namespace

ApiAnswer runCloudScript(Services& services, const std::string& playerId,
                         const std::string& functionName, const json& parameter) {
  const auto found = kFunctions.find(functionName);
  if (found == kFunctions.end()) throw api_errors::cloudScriptNotFound(functionName);
  try {
    const RequestFields fields{parameter, "FunctionParameter"};
    return found->second(services, playerId, fields);
  } catch (const ApiError& error) {
    if (error.error != "InvalidParams") throw;
    services.metrics.countFailure("bad_parameter");
    if (functionName == "getUserData") {
      json result = answer(functionName, false, {{"email", ""}, {"gamertag", ""}});
      result["message"] = error.what();
      return result;
    }
    json result = answer(functionName, false, error.what());
    if (functionName == "addPoint") result["status"] = "refused";
    return result;
  }
}

}  // namespace server
