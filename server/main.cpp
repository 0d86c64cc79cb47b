// satsferry-server: serves the rewards API until SIGINT or SIGTERM, or runs an admin command.
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

#include "platform/core/log.h"
#include "server/admin/admin_commands.h"
#include "server/server.h"

int main(int argc, char** argv) {
  CLI::App app{"Sats Ferry rewards server"};
  std::string configFile;
  std::string listen;
  std::string database;
  app.add_option("--config", configFile, "TOML settings file")->check(CLI::ExistingFile);
  app.add_option("--listen", listen, "HOST:PORT to serve on (port 0 picks one)");
  app.add_option("--db", database, "sqlite:PATH or postgresql://...");
  auto* admin = app.add_subcommand("admin", "Operator commands");
  admin->add_option("--config", configFile, "TOML settings file")->check(CLI::ExistingFile);
  admin->add_option("--db", database, "sqlite:PATH or postgresql://...");
  auto runAdmin = server::addAdminCommands(*admin);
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
    if (!database.empty()) config.database = database;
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

  server::Server rewards{config};
  try {
    rewards.start();
  } catch (const std::exception& error) {
    Log::error("cannot start: {}", error.what());
    return 1;
  }
  // One line on stdout so a parent process learns the port picked for --listen HOST:0.
  std::cout << "listening " << rewards.baseUrl() << std::endl;
  int received = 0;
  sigwait(&stopSignals, &received);
  Log::info("stopping on signal {}", received);
  rewards.stop();
  return 0;
}
