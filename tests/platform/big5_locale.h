// A Big5 locale for tests, built with localedef in a private directory
// (set LOCPATH to it and LC_ALL to kBig5LocaleName).
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace testing_support {

inline constexpr const char* kBig5LocaleName = "zh_TW.BIG5";

/// Builds the locale under `dir`; false when the tools or sources are
/// missing (the caller then skips).
inline bool buildBig5Locale(const std::string& dir) {
  ::mkdir(dir.c_str(), 0700);
  std::string loc = dir + "/" + kBig5LocaleName;
  const char* argv[] = {"localedef", "-f", "BIG5", "-i", "zh_TW", loc.c_str(), nullptr};
  pid_t pid;
  int status = -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  if (::posix_spawnp(&pid, "localedef", &fa, nullptr, const_cast<char**>(argv), environ) == 0)
    ::waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&fa);
  if (status == 0) return true;
  std::filesystem::remove_all(dir);
  return false;
}

}  // namespace testing_support
