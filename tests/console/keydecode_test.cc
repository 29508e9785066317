#include "console/keydecode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "console/terminal.h"

namespace {

// Bytes that arrive at given times on a clock of its own: a wait advances
// the clock to the next arrival, or by the whole wait when none comes in it.
// Nothing is measured; the time a key is given says how long it waited.
struct TimedBytes : console::ByteSource {
  struct Arrival {
    int at;  // ms
    std::string bytes;
  };
  std::vector<Arrival> arrivals;
  size_t next = 0;
  int now = 0;

  console::ReadStatus read(std::string& to, int timeoutMs) override {
    if (next == arrivals.size()) {
      if (timeoutMs < 0) return console::ReadStatus::Closed;  // all have come
      now += timeoutMs;
      return console::ReadStatus::Timeout;
    }
    const Arrival& a = arrivals[next];
    if (timeoutMs >= 0 && a.at > now + timeoutMs) {
      now += timeoutMs;
      return console::ReadStatus::Timeout;
    }
    now = std::max(now, a.at);
    to += a.bytes;
    ++next;
    return console::ReadStatus::Data;
  }
};

// Every key the decoder gives as "key@ms", reading as a program's getKey
// does until the input ends: a letter as itself, an extended key as "ext"
// and its scan code, any other byte in hex.
std::string keysWithTimes(console::KeyDecoder& d, TimedBytes& src) {
  std::string out;
  for (;;) {
    console::ReadStatus st = d.fill(src, -1);
    while (d.hasKey()) {
      int k = d.takeKey();
      if (!out.empty()) out += ' ';
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", unsigned(k));
      if (k == 0) out += "ext" + std::to_string(d.takeKey());
      else if (std::isalpha(k)) out += char(k);
      else out += hex;
      out += '@' + std::to_string(src.now);
    }
    if (st == console::ReadStatus::Closed) return out;
  }
}

TEST(KeyDecoder, OnlyAKeyThatCanGoOnWaitsForItsRest) {
  struct Case {
    std::vector<TimedBytes::Arrival> arrivals;
    const char* keys;
  } cases[] = {
      {{{0, "j"}}, "j@0"},  // a whole key is given at once
      {{{0, "jk\r"}}, "j@0 k@0 0D@0"},
      {{{0, "\x1b[A"}}, "ext72@0"},
      {{{0, "j\x1b"}}, "j@0 1B@30"},
      {{{0, "\x1b"}}, "1B@30"},  // Esc alone is Esc, after the short wait
      {{{0, "\x1b"}, {5, "q"}}, "1B@5 q@5"},  // Esc and a key that is no sequence: both
      {{{0, "\x1b"}, {100, "q"}}, "1B@30 q@100"},
      {{{0, "\x1b"}, {5, "[A"}}, "ext72@5"},  // a sequence split by the line
      {{{0, "\x1b["}, {3, "1;5"}, {6, "A"}}, "ext72@6"},
      {{{0, "\x1b[?1;2"}, {4, "c"}, {50, "j"}}, "j@50"},  // a terminal report is dropped
      {{{0, "\x1bO"}}, "1B@30 O@30"},
      {{{0, "\x1b\x1b[B"}}, "1B@0 ext80@0"},
      {{{0, "\xE4"}, {4, "\xB8\xAD"}}, "A4@4 A4@4"},  // UTF-8 of a Big5 character
      {{{0, "\xE4\xB8"}, {40, "j"}}, "j@40"},            // its rest never came
      {{{0, "\xE4j"}}, "j@0"},                           // not UTF-8: dropped at once
      {{{0, "\x7f\n"}}, "08@0 0D@0"},
  };
  for (const auto& c : cases) {
    TimedBytes src;
    src.arrivals = c.arrivals;
    console::KeyDecoder d(true);
    EXPECT_EQ(keysWithTimes(d, src), c.keys) << c.arrivals[0].bytes.substr(1);
  }
}

TEST(KeyDecoder, Big5TerminalGivesLeadAndTrailTogether) {
  struct Case {
    std::vector<TimedBytes::Arrival> arrivals;
    const char* keys;
  } cases[] = {
      {{{0, "\xA4\xA4j"}}, "A4@0 A4@0 j@0"},
      {{{0, "\xA4"}, {3, "\xA4"}}, "A4@3 A4@3"},
      {{{0, "\xA4\xA4\xA4"}, {3, "\x40"}}, "A4@0 A4@0 A4@3 40@3"},
      {{{0, "\xA4"}}, "A4@30"},
  };
  for (const auto& c : cases) {
    TimedBytes src;
    src.arrivals = c.arrivals;
    console::KeyDecoder d(false);
    EXPECT_EQ(keysWithTimes(d, src), c.keys);
  }
}

TEST(KeyDecoder, WaitsAsLongAsTheCallerAllowsOnlyForTheFirstByte) {
  TimedBytes src;
  src.arrivals = {{25, "\x1b"}, {27, "[<0;12;5M"}};
  console::KeyDecoder d(true);
  EXPECT_EQ(d.fill(src, 10), console::ReadStatus::Timeout);  // a short look finds nothing
  EXPECT_EQ(src.now, 10);
  EXPECT_EQ(d.fill(src, 100), console::ReadStatus::Data);
  EXPECT_EQ(src.now, 27);
  EXPECT_FALSE(d.hasKey());
  console::MouseEvent ev;
  ASSERT_TRUE(d.takeMouse(ev));
  EXPECT_EQ(ev.col, 12);
  EXPECT_EQ(ev.row, 5);
  EXPECT_FALSE(d.takeMouse(ev));
  EXPECT_EQ(d.fill(src, -1), console::ReadStatus::Closed);
  EXPECT_EQ(d.takeKey(), -1);
}

TEST(KeyDecode, TerminalSequencesGiveDosScanCodes) {
  struct Case {
    const char* seq;
    int scan;
  } cases[] = {
      {"\x1b[A", 72}, {"\x1bOB", 80}, {"\x1b[D", 75}, {"\x1b[C", 77},
      {"\x1b[H", 71}, {"\x1b[1~", 71}, {"\x1b[F", 79}, {"\x1b[4~", 79},
      {"\x1b[5~", 73}, {"\x1b[6~", 81}, {"\x1b[1;5A", 72}, {"\x1b[[A", 59},
      // application cursor mode (xterm, rxvt), rxvt's Home and End, the
      // Linux console's and VT220's editing keys and function keys
      {"\x1bOA", 72},  {"\x1bOD", 75},  {"\x1bOC", 77}, {"\x1bOH", 71},
      {"\x1bOF", 79},  {"\x1b[7~", 71}, {"\x1b[8~", 79}, {"\x1b[3~", 83},
      {"\x1b[2~", 82}, {"\x1b[[E", 63}, {"\x1bOP", 59}, {"\x1b[11~", 59},
      {"\x1b[1;2B", 80}, {"\x1b[1;5F", 79},
  };
  for (const auto& c : cases) {
    int scan = 0;
    EXPECT_EQ(console::matchKeySequence(c.seq, scan), console::KeyMatch::Whole) << c.seq + 1;
    EXPECT_EQ(scan, c.scan) << c.seq + 1;
  }
  int scan;
  EXPECT_EQ(console::matchKeySequence("\x1b[", scan), console::KeyMatch::Prefix);
  EXPECT_EQ(console::matchKeySequence("\x1b[1", scan), console::KeyMatch::Prefix);
  EXPECT_EQ(console::matchKeySequence("\x1bx", scan), console::KeyMatch::None);
  EXPECT_EQ(console::matchKeySequence("\x1b[[", scan), console::KeyMatch::Prefix);
  EXPECT_EQ(console::matchKeySequence("\x1bO", scan), console::KeyMatch::Prefix);
  EXPECT_EQ(console::matchKeySequence("\x1b[1;5", scan), console::KeyMatch::Prefix);
  EXPECT_EQ(console::matchKeySequence("\x1b[a", scan), console::KeyMatch::None);  // rxvt Shift-Up
}

TEST(KeyDecode, WholeControlSequencesAreMeasured) {
  struct Case {
    const char* seq;
    size_t len;
  } cases[] = {
      {"\x1b[200~x", 6}, {"\x1b[12;5R", 7}, {"\x1b[3;5~", 6}, {"\x1bOxy", 3},
      {"\x1b[[Z", 4},    {"\x1b[12", 0},    {"\x1b[", 0},     {"\x1bx", 0},
      {"\x1b\x1b[A", 0}, {"\x1b[1\x01A", 0}, {"A", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::controlSequenceLength(c.seq), c.len) << c.seq + 1;
}

TEST(KeyDecode, SgrMouseReports) {
  console::MouseEvent ev;
  EXPECT_EQ(console::parseSgrMouse("\x1b[<0;12;5M", ev), 10);
  EXPECT_EQ(ev.col, 12);
  EXPECT_EQ(ev.row, 5);
  EXPECT_TRUE(ev.press);
  EXPECT_EQ(ev.button, 0);
  EXPECT_EQ(console::parseSgrMouse("\x1b[<2;1;1m", ev), 9);
  EXPECT_FALSE(ev.press);
  EXPECT_EQ(ev.button, 2);
  EXPECT_EQ(console::parseSgrMouse("\x1b[<35;40;3M", ev), 11);  // motion
  EXPECT_EQ(ev.button, -1);
  EXPECT_EQ(ev.col, 40);
  console::MouseEvent wheel;
  EXPECT_EQ(console::parseSgrMouse("\x1b[<64;7;3M", wheel), 10);  // a wheel step
  EXPECT_FALSE(wheel.press);
  EXPECT_FALSE(wheel.left);
  EXPECT_EQ(wheel.button, -1);
  EXPECT_EQ(console::parseSgrMouse("\x1b[<0;1", ev), 0);
  EXPECT_EQ(console::parseSgrMouse("\x1b[A", ev), -1);
}

TEST(KeyDecode, WheelNotchesAndTheOlderMouseReport) {
  console::MouseEvent ev;
  EXPECT_EQ(console::parseSgrMouse("\x1b[<64;7;3M", ev), 10);
  EXPECT_EQ(ev.wheel, -1);
  EXPECT_EQ(console::parseSgrMouse("\x1b[<65;7;3M", ev), 10);
  EXPECT_EQ(ev.wheel, +1);
  EXPECT_FALSE(ev.press);
  EXPECT_EQ(console::parseSgrMouse("\x1b[<0;7;3M", ev), 9);
  EXPECT_EQ(ev.wheel, 0);
  // ESC [ M, then button, column and row, each + 32: a left press at 10,5.
  EXPECT_EQ(console::parseX10Mouse("\x1b[M\x20\x2a\x25", ev), 6);
  EXPECT_TRUE(ev.press);
  EXPECT_EQ(ev.col, 10);
  EXPECT_EQ(ev.row, 5);
  EXPECT_EQ(console::parseX10Mouse("\x1b[M\x61\x2a\x25", ev), 6);  // 65: wheel down
  EXPECT_EQ(ev.wheel, +1);
  EXPECT_EQ(console::parseX10Mouse("\x1b[M\x23", ev), 0);
  EXPECT_EQ(console::parseX10Mouse("\x1b[A", ev), -1);
}

// No byte of a mouse report reaches a program as a key, whole, split by
// the line or cut short; Ctrl-L is no key but a request to draw anew.
TEST(KeyDecoder, MouseBytesAndCtrlLAreNoKeys) {
  struct Case {
    std::vector<TimedBytes::Arrival> arrivals;
    const char* keys;
    int mice;
    bool repaint;
  } cases[] = {
      {{{0, "\x1b[<64;10;5M\r"}}, "0D@0", 1, false},
      {{{0, "\x1b[<65;10"}, {5, ";5M"}, {9, "q"}}, "q@9", 1, false},
      {{{0, "\x1b[M\x60\x2a"}, {4, "\x25j"}}, "j@4", 1, false},
      {{{0, "\x1b[M\x60"}, {80, "j"}}, "j@80", 0, false},  // cut short: dropped
      {{{0, "\x0cj"}}, "j@0", 0, true},
  };
  for (const auto& c : cases) {
    TimedBytes src;
    src.arrivals = c.arrivals;
    console::KeyDecoder d(true);
    EXPECT_EQ(keysWithTimes(d, src), c.keys) << (&c - cases);
    int mice = 0;
    for (console::MouseEvent ev; d.takeMouse(ev);) ++mice;
    EXPECT_EQ(mice, c.mice) << (&c - cases);
    EXPECT_EQ(d.takeRepaint(), c.repaint) << (&c - cases);
  }
}

}  // namespace
