// An 80x25 screen of cells (byte, text colour, background) with a cursor,
// a scripted key queue, a fake clock and a tone log, for tests.
#pragma once
#include <deque>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "tests/support/fake_clock.h"
#include "tests/support/tone_log.h"

namespace testing_support {

struct Cell {
  unsigned char ch = ' ';
  int fg = 7, bg = 0;
};

class VirtualTerminal : public console::Terminal {
 public:
  VirtualTerminal();

  // --- test side ---
  /// Queues key bytes as typed.
  void pushKeys(std::string_view bytes);
  /// Queues a UTF-8 text as the Big5 bytes a terminal would deliver.
  void pushUtf8(std::string_view utf8);
  void pushKey(int code);
  /// Queues an extended key: 0 and the scan code.
  void pushExt(int scan);
  /// Queues a pause: the clock moves on `seconds` before the next key.
  void pushDelay(int seconds);
  void pushMouse(const console::MouseEvent& ev) { mouse_.push_back(ev); }
  size_t keysLeft() const { return keys_.size(); }

  /// Row `r` (1..25) as Big5 bytes, trailing blanks removed.
  std::string row(int r) const;
  /// Row `r` converted to UTF-8, trailing blanks removed.
  std::string rowUtf8(int r) const;
  /// Text of `len` cells from (col, row) as UTF-8 (not trimmed).
  std::string textAt(int col, int row, int len) const;
  const Cell& cell(int col, int row) const { return cells_[row - 1][col - 1]; }
  /// Everything written, in order, as Big5 bytes (control bytes included).
  const std::string& transcript() const { return transcript_; }
  int bells = 0;  // bell characters written
  bool interactiveFlag = true;
  bool mouseOn = false;
  console::MouseReports mouseReports = console::MouseReports::Off;
  int waits = 0;     // waitInput calls: each a wait that costs nothing
  int repaints = 0;  // repaint calls

  FakeClock fakeClock;
  testing_support::ToneLog tones;

  // --- Terminal ---
  bool interactive() const override { return interactiveFlag; }
  void gotoXY(int col, int row) override;
  int whereX() const override { return col_; }
  int whereY() const override { return row_; }
  void setColor(int fg, int bg) override { fg_ = fg & 15; bg_ = bg & 15; }
  int textColor() const override { return fg_; }
  int backColor() const override { return bg_; }
  void clearScreen() override;
  void clearEol() override;
  void setCursorShape(console::CursorShape s) override { shape_ = s; }
  console::CursorShape cursorShape() const override { return shape_; }
  void write(std::string_view big5) override;
  void flush() override {}
  bool keyWaiting() override;
  /// Moves the clock on to the next key or mouse report queued, or by `ms`
  /// (rounded up to whole seconds) when that comes first; a pause queued
  /// with pushDelay counts as time that passes.  With nothing queued it
  /// says no key will come (ms -1) or lets `ms` pass.
  bool waitInput(int ms) override;
  int getKey() override;
  int getKeyTimeout(int ms) override;
  void enableMouse(console::MouseReports r) override {
    mouseReports = r;
    mouseOn = r != console::MouseReports::Off;
  }
  void repaint() override { ++repaints; }
  bool pollMouse(console::MouseEvent& ev) override;
  platform::Clock& clock() override { return fakeClock; }
  platform::Speaker& speaker() override { return tones; }

 private:
  struct Item {
    int key;    // -1 for a delay
    int delay;  // seconds left for a delay
  };
  void put(unsigned char c);
  void lineFeed();
  Cell cells_[console::kRows][console::kCols];
  int col_ = 1, row_ = 1, fg_ = 7, bg_ = 0;
  console::CursorShape shape_ = console::CursorShape::Normal;
  std::deque<Item> keys_;
  std::deque<console::MouseEvent> mouse_;
  std::string transcript_;
  long emptyPolls_ = 0;
};

}  // namespace testing_support
