#include "engine/text_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/engine_harness.h"

namespace engine {
namespace {

std::vector<std::string> lines(TextStream& in, int size) {
  std::vector<std::string> out;
  char buf[256];
  while (int n = in.getLine(buf, size)) out.emplace_back(buf, size_t(n));
  return out;
}

TEST(TextStream, DosTextLikeFgets) {
  struct Case {
    std::string bytes;
    int size;
    std::vector<std::string> lines;
  } cases[] = {
      {"ab\r\ncd\nef", 160, {"ab\n", "cd\n", "ef"}},
      {"a\rb\r\r\n", 160, {"a\rb\r\n"}},  // a lone CR stays
      {"12345678901\n", 10, {"123456789", "01\n"}},
      {"ab\x1A" "cd\n", 160, {"ab"}},  // Ctrl-Z ends the text
      {std::string("a\0b\n", 4), 160, {std::string("a\0b\n", 4)}},
      {"", 160, {}},
      {"\n\n", 160, {"\n", "\n"}},
  };
  for (const Case& c : cases) {
    TextStream in(c.bytes);
    EXPECT_EQ(lines(in, c.size), c.lines) << c.bytes;
  }
}

TEST(TextStream, FilesLargerThanTheBuffer) {
  engine_test::ScratchDir dir;
  // A CR LF split by the end of the first 64 KiB read, and many lines.
  std::string bytes(65535, 'x');
  bytes += "\r\n";
  for (int i = 0; i < 30000; ++i) bytes += std::to_string(i) + "\r\n";
  dir.write("BIG.TXT", bytes);
  TextStream in;
  ASSERT_TRUE(in.open("big.txt"));  // names match without case
  char buf[100];
  int count = 0, total = 0;
  std::string last;
  while (int n = in.getLine(buf, sizeof buf)) {
    ++count;
    total += n;
    last.assign(buf, size_t(n));
  }
  EXPECT_EQ(total, int(bytes.size()) - 30001);  // every CR LF read as one "\n"
  EXPECT_EQ(count, 65535 / 99 + 1 + 30000);
  EXPECT_EQ(last, "29999\n");
  EXPECT_FALSE(in.open("NONE.TXT"));
  EXPECT_FALSE(in.open("."));
}

}  // namespace
}  // namespace engine
