// Verifying a run: readable, of this build, and replayed to the same win.
#include "app/run_verifier.h"

#include <istream>

#include "app/run_replay.h"
#include "platform/core/build_id.h"
#include "platform/core/log.h"

namespace app {

namespace {

nlohmann::json refused(const std::string& reason) {
  return {{"verdict", "refused"}, {"reason", reason}};
}

}  // namespace

std::string readRecordText(std::istream& in) {
  std::string text(kMaxRecordText + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  return text;
}

nlohmann::json verifyRun(std::string_view text) {
  if (text.size() > kMaxRecordText) return refused("The record is not readable");
  auto decoded = level::RunRecord::decode(text);
  if (const auto* error = std::get_if<std::string>(&decoded)) return refused(*error);
  const level::RunRecord& record = std::get<level::RunRecord>(decoded);
  const std::string_view build = platform::buildId();
  if (record.build != build) {
    return refused("The record was made by build " + record.build + "; this verifier is build " +
                   std::string(build));
  }
  Log::info("replaying run {} of level {}: {} frames", record.runId, record.level, record.winFrame);
  const std::optional<level::RunRecord> replay = replayRun(record);
  if (!replay) return refused("The replay did not win the level");
  if (replay->winFrame != record.winFrame || replay->digest != record.digest) {
    return refused("The replay does not match the recorded run");
  }
  return {{"verdict", "won"},         {"build", record.build}, {"run", record.runId},
          {"level", record.level},    {"ship", record.ship},   {"sim_seconds", record.simSeconds()},
          {"frames", record.winFrame}};
}

}  // namespace app
