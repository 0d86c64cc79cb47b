// Writes that returned survive the writing process being killed with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/settings/sqlite_settings_store.h"
#include "temp_folder.h"

extern char** environ;

namespace {

// Starts the writer, waits for `acks` acknowledged writes, kills it at once and returns the
// number of the last write it acknowledged.
int runWriterAndKill(const std::filesystem::path& file, int acks) {
  int out[2];
  if (::pipe(out) != 0) throw std::runtime_error("pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  const std::string program = SETTINGS_WRITER;
  const std::string path = file.string();
  const std::string count = std::to_string(acks + 1000);
  char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(path.c_str()),
                  const_cast<char*>(count.c_str()), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);

  FILE* lines = ::fdopen(out[0], "r");
  int last = -1;
  char line[32];
  while (last + 1 < acks && std::fgets(line, sizeof line, lines)) last = std::stoi(line);
  ::kill(pid, SIGKILL);
  int status = 0;
  ::waitpid(pid, &status, 0);
  std::fclose(lines);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early";
  return last;
}

TEST(SettingsDurability, EveryAcknowledgedWriteSurvivesSigkill) {
  // One kill right after the first write into a new file, one in the middle of a stream.
  for (const int acks : {1, 150}) {
    testing_support::TempFolder folder;
    const auto file = folder / "settings.sqlite3";
    const int last = runWriterAndKill(file, acks);
    ASSERT_EQ(last, acks - 1);

    platform::SqliteSettingsStore store(file);
    for (int i = 0; i <= last; ++i) {
      ASSERT_EQ(store.getInt("n" + std::to_string(i)), i * 7 - 3) << i << " of " << last;
      ASSERT_EQ(store.getString("s" + std::to_string(i)), "value " + std::to_string(i)) << i;
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
      ++files;
    }
    EXPECT_GE(files, 1);
  }
}

}  // namespace
