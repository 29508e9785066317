#include "tests/support/virtual_terminal.h"

#include "platform/big5.h"

namespace testing_support {

using console::kCols;
using console::kRows;

VirtualTerminal::VirtualTerminal() = default;

void VirtualTerminal::pushKeys(std::string_view bytes) {
  for (unsigned char c : bytes) keys_.push_back({c, 0});
}
void VirtualTerminal::pushUtf8(std::string_view utf8) { pushKeys(big5::fromUtf8(utf8)); }
void VirtualTerminal::pushKey(int code) { keys_.push_back({code & 0xFF, 0}); }
void VirtualTerminal::pushExt(int scan) {
  pushKey(0);
  pushKey(scan);
}
void VirtualTerminal::pushDelay(int seconds) { keys_.push_back({-1, seconds}); }

std::string VirtualTerminal::row(int r) const {
  if (r < 1 || r > kRows) return "";
  std::string s;
  for (int c = 0; c < kCols; ++c) s += char(cells_[r - 1][c].ch);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string VirtualTerminal::rowUtf8(int r) const { return big5::toUtf8(row(r)); }

std::string VirtualTerminal::textAt(int col, int r, int len) const {
  std::string s;
  for (int c = col; c < col + len && c <= kCols; ++c) s += char(cells_[r - 1][c - 1].ch);
  return big5::toUtf8(s);
}

void VirtualTerminal::gotoXY(int col, int r) {
  col_ = col < 1 ? 1 : col > kCols ? kCols : col;
  row_ = r < 1 ? 1 : r > kRows ? kRows : r;
}

void VirtualTerminal::clearScreen() {
  for (auto& line : cells_)
    for (auto& c : line) c = Cell{' ', fg_, bg_};
  col_ = row_ = 1;
}

void VirtualTerminal::clearEol() {
  for (int c = col_; c <= kCols; ++c) cells_[row_ - 1][c - 1] = Cell{' ', fg_, bg_};
}

void VirtualTerminal::lineFeed() {
  if (row_ < kRows) {
    ++row_;
    return;
  }
  for (int r = 1; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) cells_[r - 1][c] = cells_[r][c];
  for (int c = 0; c < kCols; ++c) cells_[kRows - 1][c] = Cell{' ', fg_, bg_};
}

void VirtualTerminal::put(unsigned char c) {
  switch (c) {
    case '\n': lineFeed(); return;
    case '\r': col_ = 1; return;
    case '\b': if (col_ > 1) --col_; return;
    case '\a': ++bells; return;
    default: break;
  }
  cells_[row_ - 1][col_ - 1] = Cell{c, fg_, bg_};
  if (++col_ > kCols) {
    col_ = 1;
    lineFeed();
  }
}

void VirtualTerminal::write(std::string_view s) {
  if (!interactiveFlag) return;
  transcript_.append(s);
  for (unsigned char c : s) put(c);
}

bool VirtualTerminal::keyWaiting() {
  if (!keys_.empty() && keys_.front().key < 0) {
    fakeClock.advanceSeconds(1);
    if (--keys_.front().delay <= 0) keys_.pop_front();
    return false;
  }
  if (!keys_.empty()) return true;
  // Nothing queued: time passes, and in the end the caller is told a key is
  // there so that getKey can report that none will come.
  fakeClock.advanceSeconds(1);
  return ++emptyPolls_ > 100000;
}

bool VirtualTerminal::waitInput(int ms) {
  ++waits;
  long long left = ms < 0 ? -1 : (ms + 999) / 1000;  // seconds; -1 without limit
  for (;;) {
    if (!mouse_.empty()) return true;
    if (keys_.empty()) {
      if (left < 0) return true;  // nothing will come: getKey says so
      fakeClock.advanceSeconds(left);
      return false;
    }
    Item& front = keys_.front();
    if (front.key >= 0) return true;
    // A pause that ends as the wait does: the time ran out first.
    if (left >= 0 && front.delay > 0 && front.delay >= left) {
      front.delay -= int(left);
      fakeClock.advanceSeconds(left);
      if (front.delay == 0) keys_.pop_front();
      return false;
    }
    fakeClock.advanceSeconds(front.delay);
    if (left >= 0) left -= front.delay;
    keys_.pop_front();
  }
}

int VirtualTerminal::getKey() {
  while (!keys_.empty() && keys_.front().key < 0) {
    fakeClock.advanceSeconds(keys_.front().delay);
    keys_.pop_front();
  }
  if (keys_.empty()) return -1;
  int k = keys_.front().key;
  keys_.pop_front();
  return k;
}

int VirtualTerminal::getKeyTimeout(int ms) {
  if (!keys_.empty() && keys_.front().key >= 0) return getKey();
  fakeClock.sleepMs(ms);
  if (!keys_.empty() && keys_.front().key < 0) {
    keys_.pop_front();
  }
  return -1;
}

bool VirtualTerminal::pollMouse(console::MouseEvent& ev) {
  if (mouse_.empty()) return false;
  ev = mouse_.front();
  mouse_.pop_front();
  return true;
}

}  // namespace testing_support
