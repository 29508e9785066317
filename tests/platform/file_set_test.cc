#include "platform/file_set.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "tests/support/temp_dir.h"

namespace {

using testing_support::TempDir;
using Files = std::map<std::string, std::string>;

// Every file of `dir` with its bytes, hidden ones included.
Files filesIn(const TempDir& d) {
  Files out;
  for (auto& e : std::filesystem::directory_iterator(d.path()))
    out[e.path().filename()] = d.read(e.path().filename().string());
  return out;
}

const Files kOld = {{"A.DAT", "old a"}, {"B.DAT", "old b"}, {"C.DAT", "old c"}};
const Files kNew = {{"A.DAT", "new a"}, {"B.DAT", "new b"}};  // C.DAT dropped

std::vector<platform::SetFile> change() {
  return {{"A.DAT", "new a"}, {"B.DAT", "new b"}, {"C.DAT", std::nullopt}};
}

void put(const TempDir& d, const Files& files) {
  for (const auto& [name, bytes] : files) d.write(name, bytes);
}

TEST(FileSet, CommitReplacesAndDropsAsOneAndLeavesNothingElse) {
  TempDir d("fileset");
  put(d, kOld);
  ASSERT_EQ(::chmod(d.file("A.DAT").c_str(), 0640), 0);
  EXPECT_EQ(platform::commitFileSet(d.path(), change()), -1);
  EXPECT_EQ(filesIn(d), kNew);
  struct stat st;
  ASSERT_EQ(::stat(d.file("A.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the old file's mode
  // Into an empty folder, a dropped file that is not there is no fault.
  TempDir empty("fileset");
  EXPECT_EQ(platform::commitFileSet(empty.path(), change()), -1);
  EXPECT_EQ(filesIn(empty), kNew);
}

TEST(FileSet, AFileThatCannotBeReplacedChangesNothing) {
  // Refused before anything is renamed: a read-only member, a folder in a
  // member's place, a name with a slash; the index is the member's.
  struct Case {
    const char* what;
    void (*spoil)(const TempDir&);
    std::vector<platform::SetFile> files;
    int index;
  } cases[] = {
      {"read-only B", [](const TempDir& d) { ::chmod(d.file("B.DAT").c_str(), 0444); }, change(), 1},
      {"folder at C", [](const TempDir& d) { ::mkdir(d.file("D.DAT").c_str(), 0755); },
       {{"A.DAT", "x"}, {"D.DAT", "x"}}, 1},
      {"slash", [](const TempDir&) {}, {{"A.DAT", "x"}, {"B.DAT", "x"}, {"../C.DAT", "x"}}, 2},
  };
  for (const Case& c : cases) {
    TempDir d("fileset");
    put(d, kOld);
    c.spoil(d);
    const Files before = filesIn(d);
    EXPECT_EQ(platform::commitFileSet(d.path(), c.files), c.index) << c.what;
    EXPECT_EQ(filesIn(d), before) << c.what;
  }
  EXPECT_EQ(platform::commitFileSet("/no/such/folder", change()), 0);
}

// The states a kill can leave, each put together by hand, and the set the
// next opener must find: before the record is in place the old set, after
// it the new one, whatever part of the renames was done.
TEST(FileSet, RecoveryFinishesOrDiscardsAnInterruptedChange) {
  const std::string record = "put A.DAT\nput B.DAT\ndrop C.DAT\n";
  struct Case {
    const char* when;
    Files extra;   // beside the old set
    Files remove;  // names gone from the old set (renamed or dropped)
    const Files& expect;
  } cases[] = {
      {"new A written", {{".A.DAT.set-new", "new a"}}, {}, kOld},
      {"both written, record half made",
       {{".A.DAT.set-new", "new a"}, {".B.DAT.set-new", "new b"}, {".set-commit.new", "put A"}}, {}, kOld},
      {"record in place",
       {{".A.DAT.set-new", "new a"}, {".B.DAT.set-new", "new b"}, {".set-commit", record}}, {}, kNew},
      {"A renamed", {{"A.DAT", "new a"}, {".B.DAT.set-new", "new b"}, {".set-commit", record}}, {}, kNew},
      {"both renamed, C not yet dropped", {{"A.DAT", "new a"}, {"B.DAT", "new b"}, {".set-commit", record}},
       {}, kNew},
      {"all done, record left", {{"A.DAT", "new a"}, {"B.DAT", "new b"}, {".set-commit", record}},
       {{"C.DAT", ""}}, kNew},
  };
  for (const Case& c : cases) {
    TempDir d("fileset");
    put(d, kOld);
    for (const auto& [name, _] : c.remove) std::filesystem::remove(d.file(name));
    put(d, c.extra);
    EXPECT_TRUE(platform::fileSetPending(d.path())) << c.when;
    platform::FolderLock lock;
    EXPECT_TRUE(platform::lockFileSetForReading(d.path(), lock)) << c.when;
    EXPECT_TRUE(lock.held());
    EXPECT_EQ(filesIn(d), c.expect) << c.when;
    EXPECT_FALSE(platform::fileSetPending(d.path())) << c.when;
  }
}

TEST(FileSet, ARecordThatIsNotOneIsLeftAlone) {
  TempDir d("fileset");
  put(d, kOld);
  d.write(".set-commit", "put A.DAT\nrm -rf /\n");
  d.write(".A.DAT.set-new", "new a");
  const Files before = filesIn(d);
  platform::FolderLock lock;
  EXPECT_FALSE(platform::lockFileSetForReading(d.path(), lock));
  EXPECT_EQ(filesIn(d), before);
  EXPECT_EQ(platform::commitFileSet(d.path(), change()), 0);
  EXPECT_EQ(filesIn(d), before);
}

TEST(FileSet, AWriterWaitsForAReader) {
  // The child holds the reader's lock until the parent has tried to write
  // without waiting; a writer that does wait then gets in.
  TempDir d("fileset");
  put(d, kOld);
  int toChild[2], toParent[2];
  ASSERT_EQ(::pipe(toChild), 0);
  ASSERT_EQ(::pipe(toParent), 0);
  pid_t child = ::fork();
  if (child == 0) {
    platform::FolderLock lock;
    char c = platform::lockFileSetForReading(d.path(), lock) ? 'r' : 'x';
    if (::write(toParent[1], &c, 1) != 1 || ::read(toChild[0], &c, 1) != 1) ::_exit(2);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(toParent[0], &c, 1), 1);
  ASSERT_EQ(c, 'r');
  // flock's non-blocking try, as a second writer would meet it.
  platform::FolderLock probe;
  ASSERT_TRUE(probe.acquire(d.path(), platform::FolderLock::Shared));  // readers share
  int fd = ::open(d.path().c_str(), O_RDONLY | O_DIRECTORY);
  EXPECT_NE(::flock(fd, LOCK_EX | LOCK_NB), 0);
  probe.release();
  ASSERT_EQ(::write(toChild[1], "g", 1), 1);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  ::close(fd);
  EXPECT_EQ(platform::commitFileSet(d.path(), change()), -1);
  EXPECT_EQ(filesIn(d), kNew);
}

}  // namespace
