#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "tests/support/temp_dir.h"

namespace {

TEST(Files, FindsExactThenCaseInsensitiveName) {
  testing_support::TempDir scratch("findfile");
  ASSERT_TRUE(scratch.ok());
  const std::string& dir = scratch.path();
  std::ofstream(dir + "/_CnCalt2.DAT") << "x";
  EXPECT_EQ(platform::findFile(dir + "/_CnCalt2.DAT"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/_cncalt2.dat"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/missing.dat"), "");
  EXPECT_TRUE(platform::isReadableFile(dir + "/_CNCALT2.DAT"));
  EXPECT_FALSE(platform::isReadableFile(dir));
}

TEST(Files, ChangeDirAndList) {
  testing_support::TempDir scratch("listdir");
  ASSERT_TRUE(scratch.ok());
  const std::string& dir = scratch.path();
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
  testing_support::TempDir scratch("fileexists");
  ASSERT_TRUE(scratch.ok());
  const std::string& dir = scratch.path();
  std::filesystem::create_directories(dir + "/SUB");
  std::ofstream(dir + "/_CNCALT2.DAT") << "";
  EXPECT_TRUE(platform::fileExists(dir + "/_CNCALT2.DAT"));
  EXPECT_TRUE(platform::fileExists(dir + "/_cncalt2.dat"));
  EXPECT_FALSE(platform::fileExists(dir + "/SUB"));
  EXPECT_FALSE(platform::fileExists(dir + "/MISSING.DAT"));
  EXPECT_FALSE(platform::fileExists(""));
}

}  // namespace
