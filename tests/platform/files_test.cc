#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

namespace {

TEST(Files, FindsExactThenCaseInsensitiveName) {
  std::string dir = testing::TempDir() + "findfile";
  ::mkdir(dir.c_str(), 0755);
  std::ofstream(dir + "/_CnCalt2.DAT") << "x";
  EXPECT_EQ(platform::findFile(dir + "/_CnCalt2.DAT"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/_cncalt2.dat"), dir + "/_CnCalt2.DAT");
  EXPECT_EQ(platform::findFile(dir + "/missing.dat"), "");
  EXPECT_TRUE(platform::isReadableFile(dir + "/_CNCALT2.DAT"));
  EXPECT_FALSE(platform::isReadableFile(dir));
  EXPECT_TRUE(platform::isDirectory(dir));
}

TEST(Files, ChangeDirAndList) {
  std::string dir = testing::TempDir() + "listdir";
  ::mkdir(dir.c_str(), 0755);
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

}  // namespace
