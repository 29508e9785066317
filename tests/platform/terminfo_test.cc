#include "platform/terminfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string readEntry(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The entries the system's ncurses installed: dumb has no cursor
// addressing, a vt100 and an xterm have it.
TEST(Terminfo, CursorAddressingOfInstalledEntries) {
  const struct {
    const char* path;
    bool cup;
  } cases[] = {
      {"/lib/terminfo/d/dumb", false},
      {"/lib/terminfo/v/vt100", true},
      {"/lib/terminfo/x/xterm", true},
  };
  int seen = 0;
  for (const auto& c : cases) {
    const std::string e = readEntry(c.path);
    if (e.empty()) continue;
    ++seen;
    EXPECT_EQ(platform::terminfoHasCup(e), c.cup) << c.path;
  }
  if (seen == 0) GTEST_SKIP() << "no terminfo entries installed";
}

TEST(Terminfo, NamesAndBrokenEntries) {
  EXPECT_FALSE(platform::terminalPlacesCursor("dumb"));
  EXPECT_TRUE(platform::terminalPlacesCursor(""));  // unset: nothing says it cannot
  EXPECT_TRUE(platform::terminalPlacesCursor("no-such-terminal-here"));
  EXPECT_FALSE(platform::terminfoHasCup(""));
  EXPECT_FALSE(platform::terminfoHasCup(std::string("\x1a\x01\x05\x00", 4)));
  EXPECT_FALSE(platform::terminfoHasCup(std::string(40, '\xff')));
}

}  // namespace
