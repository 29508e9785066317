#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// A scratch directory of the test program's own; `path` ends in a slash.
struct ScratchDir {
  testing_support::TempDir dir{"textfile"};
  std::string path = dir.ok() ? dir.path() + "/" : "";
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

// A line longer than what is kept: its first bytes, the rest passed over,
// the next line read whole; across the file's buffer too.
TEST(TextReader, BoundedLinesKeepTheirStartAndPassOverTheRest) {
  std::string p = tempPath("tr-bounded.txt");
  const std::string longLine = std::string(200000, 'x') + "y";
  writeBytes(p, "short\r\n" + longLine + "\r\n\r\nlast");
  platform::TextReader r(p);
  std::string line;
  std::vector<std::string> lines;
  while (r.getLine(line, 8)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"short", "xxxxxxxx", "", "last"}));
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

// Pieces of at most 4 bytes, "|" after a piece that ends its line.
std::string piecesOf(platform::TextReader& r) {
  std::string out;
  std::string_view text;
  bool lineEnd = false;
  while (r.nextPiece(4, text, lineEnd)) {
    out.append(text);
    out += lineEnd ? "|" : "/";
  }
  return out;
}

TEST(TextReader, FileAndMemoryReadAlike) {
  struct Case {
    std::string bytes;
    std::string pieces;  // nextPiece(4)
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd\n", "ab|cd|", {"ab", "cd"}},
      {"abcd\r\nabcde\n", "abcd|abcd/e|", {"abcd", "abcde"}},  // 4 bytes: one piece
      {"a\rb\r\r\n", "a\rb\r|", {"a\rb\r"}},                   // a lone CR stays
      {"ab\x1A" "cd\n", "ab/", {"ab"}},                        // Ctrl-Z ends the text
      {"\x1A", "", {}},
      {"ab\ncd", "ab|cd/", {"ab", "cd"}},  // no line end at the end
      {std::string("a\0b\n", 4), std::string("a\0b|", 4), {std::string("a\0b", 3)}},
      {"", "", {}},
      {"\n\r\n", "||", {"", ""}},
  };
  int k = 0;
  for (const Case& c : cases) {
    const std::string path = tempPath(("same" + std::to_string(k++) + ".txt").c_str());
    writeBytes(path, c.bytes);
    for (bool file : {false, true}) {
      platform::TextReader r;
      if (file) ASSERT_TRUE(r.open(path));
      else r.openBytes(c.bytes);
      EXPECT_EQ(piecesOf(r), c.pieces) << c.bytes << (file ? " file" : " memory");
      if (file) ASSERT_TRUE(r.open(path));
      else r.openBytes(c.bytes);
      std::vector<std::string> lines;
      std::string line;
      while (r.getLine(line)) lines.push_back(line);
      EXPECT_EQ(lines, c.lines) << c.bytes << (file ? " file" : " memory");
    }
  }
}

// Reading on from an offset that an earlier reading gave yields the same
// lines and pieces, from a file and from bytes in memory.
TEST(TextReader, SeekToAnOffsetReadsOnAlike) {
  const std::string bytes = "ab\r\ncd\nlone\rcr\r\n" + std::string(70000, 'x') +
                            "\r\nnear the end\r\n\r\nlast\x1A" "after";
  const std::string path = tempPath("seek.txt");
  writeBytes(path, bytes);
  for (bool file : {false, true}) {
    auto openIt = [&](platform::TextReader& r) {
      if (file) ASSERT_TRUE(r.open(path));
      else r.openBytes(bytes);
    };
    platform::TextReader r;
    openIt(r);
    std::vector<uint64_t> at;
    std::vector<std::string> pieces;
    std::string_view text;
    bool lineEnd;
    for (uint64_t o = r.offset(); r.nextPiece(100, text, lineEnd); o = r.offset()) {
      at.push_back(o);
      pieces.push_back(std::string(text) + (lineEnd ? "|" : "/"));
    }
    ASSERT_EQ(pieces.front(), "ab|");
    ASSERT_EQ(pieces.back(), "last/");
    EXPECT_EQ(at[1], 4u);  // a CR LF counts two bytes
    for (size_t k = 0; k < at.size(); ++k) {
      platform::TextReader s;
      openIt(s);
      ASSERT_TRUE(s.seek(at[k]));
      std::string rest;
      while (s.nextPiece(100, text, lineEnd)) rest += std::string(text) + (lineEnd ? "|" : "/");
      std::string expect;
      for (size_t j = k; j < pieces.size(); ++j) expect += pieces[j];
      ASSERT_EQ(rest, expect) << "piece " << k << (file ? " file" : " memory");
    }
    platform::TextReader s;
    openIt(s);
    ASSERT_TRUE(s.seek(at[2]));
    std::string line;
    ASSERT_TRUE(s.getLine(line));
    EXPECT_EQ(line, "lone\rcr");
  }
}

TEST(TextReader, PiecesAcrossTheBufferOfAFile) {
  // Line ends at and around the 64 KiB boundary of the file's buffer.
  for (size_t at : {65534u, 65535u, 65536u, 65537u}) {
    std::string bytes(at, 'x');
    bytes += "\r\nend\r\n";
    const std::string path = tempPath("edge.txt");
    writeBytes(path, bytes);
    platform::TextReader r;
    ASSERT_TRUE(r.open(path));
    std::string_view text;
    bool lineEnd = false;
    size_t total = 0;
    int pieces = 0;
    while (r.nextPiece(platform::TextReader::kMaxPiece, text, lineEnd) && !lineEnd) {
      EXPECT_EQ(text.find_first_not_of('x'), text.npos);
      total += text.size();
      ++pieces;
    }
    EXPECT_TRUE(lineEnd) << at;
    EXPECT_EQ(total + text.size(), at);
    ASSERT_TRUE(r.nextPiece(10, text, lineEnd));
    EXPECT_EQ(text, "end");
    EXPECT_TRUE(lineEnd);
    EXPECT_FALSE(r.nextPiece(10, text, lineEnd));
  }
}

}  // namespace
