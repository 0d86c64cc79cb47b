// Starting the game binary with a shell-quoted command line and reading its outputs back.
#include "game_process.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace app_test {

namespace {

std::string quoted(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

GameProcess::GameProcess() {
  std::string pattern = (std::filesystem::temp_directory_path() / "satsferry-app-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
}

GameProcess::~GameProcess() {
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path GameProcess::writeScript(const std::string& text, const std::string& name) {
  const std::filesystem::path file = folder_ / name;
  std::ofstream(file) << text;
  return file;
}

GameRun GameProcess::run(const std::vector<std::string>& args) {
  std::string command =
      quoted(SATSFERRY_BINARY) + " --data-dir " + quoted((folder_ / "data").string());
  for (const std::string& arg : args) command += " " + quoted(arg);
  const auto out = folder_ / "stdout.txt";
  const auto err = folder_ / "stderr.txt";
  command += " >" + quoted(out.string()) + " 2>" + quoted(err.string());
  GameRun result;
  const int status = std::system(command.c_str());
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = readAll(out);
  result.err = readAll(err);
  result.report = nlohmann::json::parse(result.out, nullptr, false);
  if (result.report.is_discarded()) result.report = nullptr;
  return result;
}

}  // namespace app_test
