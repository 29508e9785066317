#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace {

// A directory of this process's own (NAME_XXXXXX under the test temp
// directory), removed at the end: test runs going on side by side never
// share one.
struct ScratchDir {
  std::string path;
  explicit ScratchDir(const char* name) {
    std::string tmpl = testing::TempDir() + name + "_XXXXXX";
    if (::mkdtemp(tmpl.data())) path = tmpl;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

TEST(Files, FindsExactThenCaseInsensitiveName) {
  ScratchDir scratch("findfile");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& dir = scratch.path;
  std::ofstream(dir + "/_CnCalt2.DAT") << "x";
  EXPECT_EQ(platform::findFile(dir + "/_CnCalt2.DAT"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/_cncalt2.dat"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/missing.dat"), "");
  EXPECT_TRUE(platform::isReadableFile(dir + "/_CNCALT2.DAT"));
  EXPECT_FALSE(platform::isReadableFile(dir));
  EXPECT_TRUE(platform::isDirectory(dir));
}

TEST(Files, ChangeDirAndList) {
  ScratchDir scratch("listdir");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& dir = scratch.path;
  ::mkdir((dir + "/SUB").c_str(), 0755);
  std::ofstream(dir + "/a.txt") << "abc";
  std::vector<platform::DirEntry> entries;
  ASSERT_TRUE(platform::listDir(dir, entries));
  ASSERT_EQ(entries.size(), 2u);
  std::string here = platform::currentDir();
  ASSERT_TRUE(platform::changeDir(dir + "/sub"));  // case-insensitive too
  EXPECT_EQ(platform::currentDir().substr(platform::currentDir().size() - 3), "SUB");
  EXPECT_FALSE(platform::changeDir(dir + "/nowhere"));
  ASSERT_TRUE(platform::changeDir(here));
}

TEST(FileExists, RegularFilesOnlyWithCaseFallback) {
  ScratchDir scratch("fileexists");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& dir = scratch.path;
  std::filesystem::create_directories(dir + "/SUB");
  std::ofstream(dir + "/_CNCALT2.DAT") << "";
  EXPECT_TRUE(platform::fileExists(dir + "/_CNCALT2.DAT"));
  EXPECT_TRUE(platform::fileExists(dir + "/_cncalt2.dat"));
  EXPECT_FALSE(platform::fileExists(dir + "/SUB"));
  EXPECT_FALSE(platform::fileExists(dir + "/MISSING.DAT"));
  EXPECT_FALSE(platform::fileExists(""));
}

}  // namespace
