// satsferry-server: serves the rewards API until SIGINT or SIGTERM, runs an admin command, or
// verifies queued runs as a verify-worker.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "platform/core/log.h"
#include "server/admin/admin_commands.h"
#include "server/server.h"
#include "server/verify/verify_worker.h"

int main(int argc, char** argv) {
  CLI::App app{"Sats Ferry rewards server"};
  std::string configFile;
  std::string listen;
  std::string adminListen;
  std::string database;
  std::string webRoot;
  app.add_option("--config", configFile, "TOML settings file")->check(CLI::ExistingFile);
  app.add_option("--listen", listen, "HOST:PORT to serve on (port 0 picks one)");
  app.add_option("--admin-listen", adminListen,
                 "HOST:PORT to serve /metrics on (port 0 picks one)");
  app.add_option("--db", database, "sqlite:PATH or postgresql://...");
  app.add_option("--web-root", webRoot, "Folder of the game's web page to serve (web_root)")
      ->check(CLI::ExistingDirectory);
  auto* admin = app.add_subcommand("admin", "Operator commands");
  admin->add_option("--config", configFile, "TOML settings file")->check(CLI::ExistingFile);
  admin->add_option("--db", database, "sqlite:PATH or postgresql://...");
  auto runAdmin = server::addAdminCommands(*admin);
  auto* verifyWorker =
      app.add_subcommand("verify-worker", "Verify the queued runs of a PostgreSQL database");
  verifyWorker->add_option("--config", configFile, "TOML settings file (the accepted builds)")
      ->check(CLI::ExistingFile);
  verifyWorker->add_option("--db", database, "postgresql://...");
  int verifyWorkers = 0;
  verifyWorker
      ->add_option("--workers", verifyWorkers, "Verifiers at once (default: verify.workers)")
      ->check(CLI::Range(1, 1024));
  CLI11_PARSE(app, argc, argv);

  Log::setUp();
  server::ServerConfig config;
  try {
    if (!configFile.empty()) {
      config = server::loadServerConfig(configFile);
    } else {
      server::applyEnvironment(config, server::processEnvironment);
    }
    if (!listen.empty()) server::setListenAddress(config, listen);
    if (!adminListen.empty()) server::setAdminListenAddress(config, adminListen);
    if (!database.empty()) config.database = database;
    if (!webRoot.empty()) config.webRoot = webRoot;
  } catch (const std::exception& error) {
    std::cerr << "satsferry-server: " << error.what() << '\n';
    return 2;
  }

  if (admin->parsed()) {
    try {
      return runAdmin(config, std::cout);
    } catch (const std::exception& error) {
      std::cerr << "satsferry-server admin: " << error.what() << '\n';
      return 1;
    }
  }

  // Signals are taken by sigwait below, not by a handler, so every thread blocks them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  std::signal(SIGPIPE, SIG_IGN);
  // Made after the mask, so that its thread leaves the stop signals to sigwait.
  const Log::BackgroundWriter logWriter;

  if (verifyWorker->parsed()) {
    try {
      const server::VerifyWorker worker{config,
                                        verifyWorkers > 0 ? verifyWorkers : config.verify.workers};
      Log::info("verify-worker started");
      // One line on stdout so a parent process learns it is ready.
      std::cout << "verifying" << std::endl;
      int received = 0;
      sigwait(&stopSignals, &received);
      Log::info("stopping on signal {}", received);
    } catch (const std::exception& error) {
      Log::error("verify-worker: {}", error.what());
      return 1;
    }
    return 0;
  }

  server::Server rewards{config};
  try {
    rewards.start();
  } catch (const std::exception& error) {
    Log::error("cannot start: {}", error.what());
    return 1;
  }
  // Lines on stdout so a parent process learns the ports picked for HOST:0: the players' first.
  std::cout << "listening " << rewards.baseUrl() << '\n'
            << "metrics " << rewards.metricsUrl() << std::endl;
  int received = 0;
  sigwait(&stopSignals, &received);
  Log::info("stopping on signal {}", received);
  rewards.stop();
  return 0;
}
