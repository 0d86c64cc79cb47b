// Scratch databases on the cluster the ctest fixture started; its address is in a state file.
#include "tests/server/support/scratch_postgres.h"

#include <pqxx/pqxx>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "platform/core/crypto.h"

namespace test_support {

namespace {

std::string clusterUrl() {
  const char* state = std::getenv("SATSFERRY_TEST_PG_STATE");
  if (state == nullptr) throw std::runtime_error("SATSFERRY_TEST_PG_STATE is not set");
  std::ifstream in{std::string{state} + "/url"};
  std::string url;
  if (!std::getline(in, url) || url.empty()) {
    throw std::runtime_error("the PostgreSQL test cluster is not running");
  }
  return url;
}

}  // namespace

ScratchPostgres::ScratchPostgres()
    : adminUrl_(clusterUrl()), name_("t_" + platform::secureRandomHex(8)) {
  pqxx::connection admin{adminUrl_};
  pqxx::nontransaction create{admin};
  create.exec("CREATE DATABASE " + name_);
  url_ = adminUrl_.substr(0, adminUrl_.rfind('/') + 1) + name_;
}

ScratchPostgres::~ScratchPostgres() {
  try {
    pqxx::connection admin{adminUrl_};
    pqxx::nontransaction drop{admin};
    drop.exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  } catch (const std::exception&) {
    // The cluster goes away with the fixture anyway.
  }
}

}  // namespace test_support
