#include "console/keydecode.h"

#include <gtest/gtest.h>

#include "console/terminal.h"

namespace {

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

}  // namespace
