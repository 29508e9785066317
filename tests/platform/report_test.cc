#include "platform/report.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/big5.h"
#include "platform/textfile.h"
#include "tests/platform/big5_locale.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_dir.h"

namespace {

std::string B(const char* utf8) { return big5::fromUtf8(utf8); }

std::string fileBytes(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string got;
  int c;
  while ((c = std::fgetc(f)) != EOF) got += char(c);
  return got;
}

using testing_support::ScopedEnv;

// A pseudo-terminal in raw mode: reports go to `out` (its terminal side)
// and are read back on the other side.
struct Pty {
  int master = -1;
  std::FILE* out = nullptr;
  Pty() {
    master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return;
    int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    if (slave < 0) return;
    termios t;
    ::tcgetattr(slave, &t);
    ::cfmakeraw(&t);  // no line-end translation by the terminal itself
    ::tcsetattr(slave, TCSANOW, &t);
    out = ::fdopen(slave, "w");
  }
  ~Pty() {
    if (out) std::fclose(out);
    if (master >= 0) ::close(master);
  }
  std::string read() {
    std::fflush(out);
    std::string got;
    char buf[256];
    pollfd p{master, POLLIN, 0};
    while (::poll(&p, 1, 200) > 0) {
      ssize_t n = ::read(master, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, size_t(n));
    }
    return got;
  }
};

TEST(ReportOut, RedirectedReportsKeepBig5WithDosLineEnds) {
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    platform::ReportOut r(f);
    r.write(B("甲子年\n") + "x\n\n");
    r.flush();
  }
  EXPECT_EQ(fileBytes(f), B("甲子年") + "\r\nx\r\n\r\n");
  std::fclose(f);
}

// A chart word or a script's text can hold any byte: on a terminal the
// control bytes but line end, carriage return, form feed and tab show as
// blanks, so no escape sequence from the data steers it (window title,
// clearing, clipboard); a redirected report keeps every byte.
TEST(ReportOut, ControlBytesReachOnlyARedirectedReport) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  struct Case {
    std::string data, shown;
  } cases[] = {
      {"\x1b]0;title\a" + B("甲") + "\n", " ]0;title 甲\r\n"},
      {"\x1b[2J\x1b[H", " [2J [H"},
      {"\x1b]52;c;aGk=\x07", " ]52;c;aGk= "},
      {std::string("a\0b\x7f\x08\x0b\x1c", 7), "a b    "},
      {"t\tf\fr\rn\n", "t\tf\fr\rn\r\n"},
      {"\x9b" "2J", "\xEF\xBF\xBD" "2J"},  // a C1 byte is no Big5 lead: the mark
  };
  for (const Case& c : cases) {
    Pty pty;
    ASSERT_NE(pty.out, nullptr);
    platform::ReportOut r(pty.out);
    r.write(c.data);
    r.flush();
    EXPECT_EQ(pty.read(), c.shown) << c.shown;
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
      platform::ReportOut file(f);
      file.write(c.data);
      file.flush();
    }
    EXPECT_EQ(fileBytes(f), platform::toDosText(c.data)) << c.shown;
    std::fclose(f);
  }
  // Under a Big5 locale (no conversion) the terminal rule holds as well.
  std::FILE* f = std::tmpfile();
  platform::ReportOut b5(f);
  b5.setTerminal(true);
  b5.setConvert(false);
  b5.write("\x1b[2J" + B("乙") + "\n");
  b5.flush();
  EXPECT_EQ(fileBytes(f), " [2J" + B("乙") + "\r\n");
  std::fclose(f);
  EXPECT_EQ(platform::blankControls("a\nb\x1b", "\n"), "a\nb ");
  EXPECT_EQ(platform::blankControls("a\nb\tc"), "a b c");
}

TEST(ReportOut, ColoursReachOnlyATerminal) {
  struct Case {
    int fg, bg;
    const char* sequence;
  } cases[] = {{15, 3, "\x1b[0;97;46m"}, {14, 0, "\x1b[0;93;40m"}, {7, 1, "\x1b[0;37;44m"},
               {15, 4, "\x1b[0;97;41m"}, {4, 5, "\x1b[0;31;45m"}, {9, 12, "\x1b[0;94;101m"}};
  for (const Case& c : cases) {
    EXPECT_EQ(platform::ansiColors(c.fg, c.bg), c.sequence);
    Pty pty;
    ASSERT_NE(pty.out, nullptr);
    platform::ReportOut r(pty.out);
    r.setColors(c.fg, c.bg);
    r.write("x");
    r.resetColors();
    r.write("\n");
    r.flush();
    EXPECT_EQ(pty.read(), std::string(c.sequence) + "x\x1b[0m\r\n");
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
      platform::ReportOut file(f);
      file.setColors(c.fg, c.bg);
      file.write("x");
      file.resetColors();
      file.write("\n");
      file.flush();
    }
    EXPECT_EQ(fileBytes(f), "x\r\n");
    std::fclose(f);
  }
}

// On a terminal whose locale is Big5 the pairs pass as they are, but a lead
// byte without its trail shows as "?", as the console shows it: a lone
// 0x9B or 0x9D (CSI, OSC on an 8-bit terminal) from a chart word never
// reaches it raw.  A redirected report keeps those bytes.
TEST(ReportOut, ABig5TerminalGetsNoLoneLeadByte) {
  struct Case {
    std::vector<std::string> writes;
    std::string shown;
  } cases[] = {
      {{"\x9b" "2J"}, "?2J"},
      {{"\x9d" "0;t\x9c"}, "?0;t?"},  // the last byte waits for a trail that never comes
      {{B("乙丑").substr(0, 3), B("乙丑").substr(3) + "\n"}, B("乙丑") + "\r\n"},
      {{"a\x9b", "\x1b[2J"}, "a? [2J"},
  };
  for (const Case& c : cases) {
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    {
      platform::ReportOut b5(f);
      b5.setTerminal(true);
      b5.setConvert(false);
      for (const std::string& w : c.writes) b5.write(w);
      b5.flush();
    }
    EXPECT_EQ(fileBytes(f), c.shown) << c.shown;
    std::fclose(f);
  }
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  {
    platform::ReportOut file(f);
    file.setConvert(false);
    file.write("\x9b" "2J\x9d");
    file.flush();
  }
  EXPECT_EQ(fileBytes(f), "\x9b" "2J\x9d");
  std::fclose(f);
}

TEST(ReportOut, ATerminalGetsUtf8AndPairsSplitAcrossWritesStayWhole) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  Pty pty;
  ASSERT_NE(pty.out, nullptr);
  platform::ReportOut r(pty.out);
  std::string s = B("乙丑\n");
  r.write(s.substr(0, 3));  // ends inside 丑
  r.write(s.substr(3));
  r.flush();
  EXPECT_EQ(pty.read(), "乙丑\r\n");
  // A lone lead byte at the end shows as the replacement mark.
  r.write(std::string("a") + s[0]);
  r.flush();
  EXPECT_EQ(pty.read(), "a\xEF\xBF\xBD");
}

// A box printed with Big5 box characters keeps its right edge on a UTF-8
// terminal: each character there takes two cells, as the Chinese ones do.
TEST(ReportOut, BoxCharactersOnATerminalTakeTwoCellsEach) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  Pty pty;
  ASSERT_NE(pty.out, nullptr);
  platform::ReportOut r(pty.out);
  r.write(B("┌──┐\n│甲子│\n└──┘\n"));
  r.flush();
  EXPECT_EQ(pty.read(), "┌─────┐ \r\n│ 甲子│ \r\n└─────┘ \r\n");
}

TEST(ReportOut, ATerminalWithABig5LocaleGetsBig5) {
  testing_support::TempDir scratch("report_locale");
  const std::string dir = scratch.file("locale");
  if (!testing_support::buildBig5Locale(dir)) GTEST_SKIP() << "no Big5 locale can be built here";
  {
    ScopedEnv path("LOCPATH", dir);
    ScopedEnv lc("LC_ALL", testing_support::kBig5LocaleName);
    Pty pty;
    ASSERT_NE(pty.out, nullptr);
    platform::ReportOut r(pty.out);
    r.write(B("丙寅\n"));
    r.flush();
    EXPECT_EQ(pty.read(), B("丙寅") + "\r\n");
    // Arguments shown as text pass as they are under a Big5 locale.
    EXPECT_TRUE(big5::localeIsBig5());
    std::string arg = B("丁卯");
    EXPECT_EQ(big5::fromLocale(arg), arg);
  }
}

TEST(FromLocale, UnderAUtf8LocaleArgumentsAreConverted) {
  ScopedEnv lc("LC_ALL", "C.UTF-8");
  EXPECT_FALSE(big5::localeIsBig5());
  EXPECT_EQ(big5::fromLocale("戊辰 a"), B("戊辰") + " a");
  EXPECT_EQ(big5::fromLocale("\xE6"), "?");  // not UTF-8
}

}  // namespace
