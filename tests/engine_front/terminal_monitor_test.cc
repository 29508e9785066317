// The console as the engine's monitor screen.
#include "apps/engine_front/terminal_monitor.h"

#include <gtest/gtest.h>

#include "platform/big5.h"
#include "tests/support/virtual_terminal.h"

namespace engine_front {
namespace {

using testing_support::VirtualTerminal;

TEST(TerminalMonitor, DrawStartsEachLineAtColumnOne) {
  VirtualTerminal vt;
  vt.gotoXY(5, 3);
  TerminalMonitor screen(vt);
  screen.draw("ab\ncd\n");
  EXPECT_EQ(vt.row(3), "    ab");
  EXPECT_EQ(vt.row(4), "cd");
  EXPECT_EQ(vt.whereX(), 1);
  EXPECT_EQ(vt.whereY(), 5);
}

TEST(TerminalMonitor, ClearAndPause) {
  VirtualTerminal vt;
  vt.write("old");
  TerminalMonitor screen(vt);
  screen.clear();
  EXPECT_EQ(vt.row(1), "");
  EXPECT_EQ(vt.whereX(), 1);
  EXPECT_EQ(vt.whereY(), 1);
  vt.pushKeys("kx");
  screen.pause();  // the press-any-key prompt, one key, the prompt erased
  EXPECT_EQ(vt.keysLeft(), 1u);
  EXPECT_EQ(vt.textAt(1, 1, 10), "          ");
  EXPECT_EQ(vt.whereX(), 1);
}

TEST(TerminalMonitor, PlaceAndKeyWaitWithoutPrompt) {
  VirtualTerminal vt;
  vt.gotoXY(7, 4);
  TerminalMonitor screen(vt);
  const engine::Monitor::Place back = screen.where();
  EXPECT_EQ(back.col, 7);
  EXPECT_EQ(back.row, 4);
  screen.moveTo({50, 24});
  screen.draw("x");
  EXPECT_EQ(vt.textAt(50, 24, 1), "x");
  vt.pushKeys("kx");
  const size_t before = vt.transcript().size();
  screen.waitKey();  // one key, nothing written
  EXPECT_EQ(vt.keysLeft(), 1u);
  EXPECT_EQ(vt.transcript().size(), before);
  screen.moveTo(back);
  EXPECT_EQ(vt.whereX(), 7);
  EXPECT_EQ(vt.whereY(), 4);
}

}  // namespace
}  // namespace engine_front
