#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

// A directory of this process's own, so that test runs going on side by
// side (other build directories) never write each other's files.
struct ScratchDir {
  std::string path;
  ScratchDir() {
    std::string tmpl = testing::TempDir() + "textfile_XXXXXX";
    if (::mkdtemp(tmpl.data())) path = tmpl + "/";
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

std::string tempPath(const char* name) {
  static ScratchDir dir;
  EXPECT_FALSE(dir.path.empty()) << "no scratch directory";
  return dir.path + name;
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TextReader, FoldsLineEndsAndStopsAtCtrlZ) {
  std::string p = tempPath("tr1.txt");
  writeBytes(p, "ab\r\ncd\nef\r\n\x1Aignored\r\n");
  platform::TextReader r(p);
  ASSERT_TRUE(r.isOpen());
  std::string line;
  std::vector<std::string> lines;
  while (r.getLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"ab", "cd", "ef"}));
}

TEST(TextReader, BufferedLinesSplitLikeFgets) {
  std::string p = tempPath("tr2.txt");
  writeBytes(p, "123456789012\r\n7\r\n");
  platform::TextReader r(p);
  char buf[10];
  std::vector<std::string> pieces;
  while (r.getLine(buf, sizeof buf)) pieces.push_back(buf);
  EXPECT_EQ(pieces, (std::vector<std::string>{"123456789", "012\n", "7\n"}));
}

TEST(TextReader, LoneCarriageReturnStays) {
  std::string p = tempPath("tr3.txt");
  writeBytes(p, "a\rb");
  std::string all;
  ASSERT_TRUE(platform::readTextFile(p, all));
  EXPECT_EQ(all, "a\rb");
}

TEST(TextReader, MissingFileAndDirectoryDoNotOpen) {
  platform::TextReader r;
  EXPECT_FALSE(r.open(tempPath("no-such-file")));
  EXPECT_FALSE(r.open(testing::TempDir()));
  EXPECT_EQ(r.get(), EOF);
}

TEST(TextFiles, DosText) {
  EXPECT_EQ(platform::toDosText("a\nb\n"), "a\r\nb\r\n");
}

}  // namespace
