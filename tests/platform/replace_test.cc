#include "platform/replace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <algorithm>

#include "tests/support/temp_dir.h"

namespace {

// A scratch directory of the test's own; `path` ends in a slash.
struct ScratchDir {
  testing_support::TempDir dir{"replace"};
  std::string path = dir.ok() ? dir.path() + "/" : "";
};

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// A pid that no process has: a child that has ended and been reaped.
pid_t deadPid() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(FileReplace, ReplacesWholeAndLeavesNoTemporaryFile) {
  ScratchDir d;
  std::string p = d.path + "A.DAT";
  writeBytes(p, "old");
  ASSERT_TRUE(platform::writeFileAtomic(p, "new\r\n"));
  EXPECT_EQ(readBytes(p), "new\r\n");
  EXPECT_EQ(namesIn(d.path), std::vector<std::string>{"A.DAT"});
  EXPECT_FALSE(platform::writeFileAtomic(d.path + "no-such-dir/x.dat", "x"));
}

TEST(FileReplace, SymbolicLinkIsFollowedAndStaysALink) {
  ScratchDir d;
  ASSERT_EQ(::mkdir((d.path + "real").c_str(), 0700), 0);
  writeBytes(d.path + "real/DATA.DAT", "old");
  ASSERT_EQ(::symlink("real/DATA.DAT", (d.path + "LINK.DAT").c_str()), 0);
  ASSERT_EQ(::symlink("LINK.DAT", (d.path + "LINK2.DAT").c_str()), 0);  // a link to a link
  ASSERT_TRUE(platform::writeFileAtomic(d.path + "LINK2.DAT", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(d.path + "LINK.DAT"));
  EXPECT_TRUE(std::filesystem::is_symlink(d.path + "LINK2.DAT"));
  EXPECT_EQ(readBytes(d.path + "real/DATA.DAT"), "new");
  EXPECT_EQ(namesIn(d.path + "real"), std::vector<std::string>{"DATA.DAT"});
  // A link whose target does not exist yet: the target is made.
  ASSERT_EQ(::symlink("real/NEW.DAT", (d.path + "DANGLING.DAT").c_str()), 0);
  ASSERT_TRUE(platform::writeFileAtomic(d.path + "DANGLING.DAT", "made"));
  EXPECT_TRUE(std::filesystem::is_symlink(d.path + "DANGLING.DAT"));
  EXPECT_EQ(readBytes(d.path + "real/NEW.DAT"), "made");
}

TEST(FileReplace, KeepsTheModeWhateverTheUmask) {
  ScratchDir d;
  std::string p = d.path + "MODE.DAT";
  writeBytes(p, "old");
  ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
  mode_t old = ::umask(077);
  bool ok = platform::writeFileAtomic(p, "new");
  ::umask(old);
  ASSERT_TRUE(ok);
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(readBytes(p), "new");
}

TEST(FileReplace, ReadOnlyFileIsRefusedAndKept) {
  ScratchDir d;
  std::string p = d.path + "RO.DAT";
  writeBytes(p, "old");
  ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  EXPECT_FALSE(platform::writeFileAtomic(p, "new"));
  EXPECT_EQ(readBytes(p), "old");
  struct stat st;
  ASSERT_EQ(::stat(p.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(namesIn(d.path), std::vector<std::string>{"RO.DAT"});
}

TEST(FileReplace, FifoIsWrittenInPlace) {
  ScratchDir d;
  std::string p = d.path + "PIPE";
  ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
  // The reading end, open before the write (without waiting for a writer).
  int rd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rd, 0);
  EXPECT_TRUE(platform::writeFileAtomic(p, "through the pipe"));
  char buf[64];
  ssize_t n = ::read(rd, buf, sizeof buf);
  ::close(rd);
  EXPECT_EQ(std::string(buf, n > 0 ? size_t(n) : 0), "through the pipe");
  struct stat st;
  ASSERT_EQ(::lstat(p.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(namesIn(d.path), std::vector<std::string>{"PIPE"});
}

// /dev/stdout into a pipe: the kernel's own link leads to no name at all;
// the bytes go through it.
TEST(FileReplace, KernelLinkToAPipeIsWrittenThrough) {
  ScratchDir d;
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const std::string viaProc = "/proc/self/fd/" + std::to_string(fds[1]);
  ASSERT_EQ(::symlink(viaProc.c_str(), (d.path + "OUT").c_str()), 0);
  EXPECT_TRUE(platform::writeFileAtomic(d.path + "OUT", "piped"));
  ::close(fds[1]);
  char buf[16];
  ssize_t n = ::read(fds[0], buf, sizeof buf);
  ::close(fds[0]);
  EXPECT_EQ(std::string(buf, n > 0 ? size_t(n) : 0), "piped");
  EXPECT_TRUE(std::filesystem::is_symlink(d.path + "OUT"));
}

TEST(FileReplace, PreparedFilesWaitForCommit) {
  ScratchDir d;
  std::string p = d.path + "_CNCALT0.DAT";
  writeBytes(p, "old");
  {
    platform::FileReplacement r;
    ASSERT_TRUE(r.prepare(p, "new"));
    EXPECT_EQ(readBytes(p), "old");
    EXPECT_EQ(namesIn(d.path).size(), 2u);  // the file and its temporary
  }
  // Dropped without commit: the old file and nothing else.
  EXPECT_EQ(readBytes(p), "old");
  EXPECT_EQ(namesIn(d.path), std::vector<std::string>{"_CNCALT0.DAT"});
  platform::FileReplacement r;
  ASSERT_TRUE(r.prepare(p, "new"));
  ASSERT_TRUE(r.commit());
  EXPECT_EQ(readBytes(p), "new");
  EXPECT_EQ(namesIn(d.path), std::vector<std::string>{"_CNCALT0.DAT"});
}

TEST(FileReplace, StaleTemporaryFilesOfGoneProcessesAreRemoved) {
  ScratchDir d;
  const std::string dead = std::to_string(deadPid());
  const std::string self = std::to_string(::getpid());
  writeBytes(d.path + "DATA.DAT", "data");
  struct Case {
    std::string name;
    bool removed;
  } cases[] = {
      {"DATA.DAT.tmp" + dead, true},    // its process is gone
      {"DATA.DAT.tmp" + self, false},   // a running process's
      {"DATA.DAT.tmp1", false},         // init: always running
      {"DATA.DAT.tmp", false},          // no pid
      {"DATA.DAT.tmp" + dead + "x", false},
      {"OTHER.DAT.tmp" + dead, false},  // another file's
      {"DATA.DATA.tmp" + dead, false},
  };
  for (const Case& c : cases) writeBytes(d.path + c.name, "partial");
  // Through a link the temporaries sit beside the link's target.
  ASSERT_EQ(::symlink("DATA.DAT", (d.path + "LINK.DAT").c_str()), 0);
  EXPECT_EQ(platform::removeStaleTemps(d.path + "LINK.DAT"), 1);
  for (const Case& c : cases)
    EXPECT_EQ(std::filesystem::exists(d.path + c.name), !c.removed) << c.name;
  EXPECT_EQ(readBytes(d.path + "DATA.DAT"), "data");
}

}  // namespace
