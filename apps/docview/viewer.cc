#include "apps/docview/viewer.h"

#include <cstdio>
#include <cstring>

#include "apps/docview/doc_reader.h"
#include "apps/docview/screen_text.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/messages.h"
#include "platform/big5.h"

namespace docview {
namespace {

using console::Terminal;

constexpr int kTextFg = console::kYellow, kTextBg = console::kBlack;
constexpr int kMarkFg = console::kWhite, kMarkBg = console::kRed;
constexpr int kFoundFg = console::kWhite, kFoundBg = console::kLightGrey;
constexpr int kFirstRow = 2;  // rows 2..23 hold the page
constexpr int kEndRow = 23;
constexpr int16_t kLineDigits = 4;  // the go-to-line field: a full field is taken at once
constexpr int16_t kLongDigits = 5;  // for a document of more than 9999 lines

std::string_view keyLine() {
  return big5::lit<
      "【按鍵】A/D)上下頁 W/X)上下行 H)檔頭 E)檔尾 F)搜尋 L)行號 P)印出 Q)結束【青巖】">;
}

void clearSlots(LineSlot* slots, int count) {
  for (int i = 0; i < count; ++i) {
    slots[i].text[0] = 0;
    slots[i].len = 0;
  }
}

// Opens the document for reading from line `first` on: at the offset of
// that line (of the last one known when `first` lies beyond), else at its
// start.  `n` gets the number of the line before the one read next.
bool openAtLine(DocReader& r, const std::string& path, const std::vector<uint32_t>& starts,
                int32_t first, int32_t& n) {
  n = 0;
  if (first <= 1 || starts.empty()) return r.open(path);
  const size_t at = size_t(first - 1) < starts.size() ? size_t(first - 1) : starts.size() - 1;
  n = int32_t(at);
  return r.openAt(path, starts[at]);
}

// Lines first .. first+count-1 of the document into slots[0..count-1]; the
// slots after the document's last line are left empty.
void loadLines(const std::string& path, const std::vector<uint32_t>& starts, int32_t first,
               int count, LineSlot* slots) {
  clearSlots(slots, count);
  DocReader r;
  int32_t n;
  if (!openAtLine(r, path, starts, first, n)) return;
  std::string_view text;
  bool lineEnd;
  int got = 0;
  while (got < count && r.next(text, lineEnd)) {
    if (++n < first) continue;
    if (n > kMaxLines) break;
    slots[got].len = int16_t(screenText(text, kLineMax, slots[got].text));
    ++got;
  }
}

int16_t clampLine(int32_t v, int32_t lo, int32_t hi) {
  return int16_t(v < lo ? lo : v > hi ? hi : v);
}

void loadWindow(Viewer& v, int32_t start) {
  if (start < 1) start = 1;
  v.windowStart = clampLine(start, 1, kMaxLines);
  loadLines(v.path, v.lineStart, v.windowStart, kWindowLines, v.window);
}

void drawRow(Terminal& t, int row, const LineSlot& s) {
  t.gotoXY(1, row);
  t.setColor(kTextFg, kTextBg);
  t.clearEol();
  t.write(std::string_view(s.text, size_t(s.len)));
}

void endMarker(Terminal& t, std::string_view text) {
  t.gotoXY(1, kEndRow);
  t.setColor(kTextFg, kTextBg);
  t.clearEol();
  t.setColor(kMarkFg, kMarkBg);
  t.write(text);
  t.setColor(kTextFg, kTextBg);
}

void showStatus(DocviewState& st, Viewer& v) {
  int last = v.pageTop + 21 < v.total ? v.pageTop + 21 : v.total;
  char nums[2][8];
  std::snprintf(nums[0], sizeof nums[0], "%4d", int(v.pageTop));
  std::snprintf(nums[1], sizeof nums[1], "%4d", last);
  std::string s(big5::lit<"行號:">);
  s += nums[0];
  s += '~';
  s += nums[1];
  s.append(big5::lit<"行">);
  console::msgBarCentre(st.editor, st.term, s);
}

void showFrame(DocviewState& st, Viewer& v) {
  console::msgBarShow(st.editor, st.term, v.title);
  st.term.gotoXY(1, 24);
  st.term.setColor(console::kWhite, console::kBlue);
  st.term.write(keyLine());
  if (v.note.empty()) {
    showStatus(st, v);
  } else {  // a command's closing message stands where the status would
    console::msgBarCentre(st.editor, st.term, v.note);
    v.note.clear();
  }
  st.term.setColor(kTextFg, kTextBg);
  st.term.flush();
}

void showFirstPage(DocviewState& st, Viewer& v) {
  for (int i = 0; i < kHeadLines; ++i) drawRow(st.term, kFirstRow + i, v.head[i]);
  v.pageTop = 1;
  if (v.windowStart != 1) loadWindow(v, 1);
  v.atTop = true;
  v.atEnd = false;
}

void showLastPage(DocviewState& st, Viewer& v) {
  for (int i = 0; i < kTailLines; ++i) drawRow(st.term, kFirstRow + i, v.tail[i]);
  endMarker(st.term, big5::lit<"=檔案結束=">);
  v.pageTop = v.lastTop;
  loadWindow(v, v.total - 64);
  v.atEnd = true;
  v.atTop = false;
}

// Draws one row of a search page: the first occurrence of the search text
// in bright white on red, the rest white on light grey.
void drawFoundRow(Terminal& t, int row, const LineSlot& s, std::string_view text) {
  std::string_view line(s.text, size_t(s.len));
  t.gotoXY(1, row);
  t.setColor(kFoundFg, kFoundBg);
  t.clearEol();
  size_t at = text.empty() ? std::string_view::npos : line.find(text);
  if (at == std::string_view::npos) {
    t.write(line);
    return;
  }
  t.write(line.substr(0, at));
  t.setColor(kMarkFg, kMarkBg);
  t.write(line.substr(at, text.size()));
  t.setColor(kFoundFg, kFoundBg);
  t.write(line.substr(at + text.size()));
}

// The page from pageTop, taken from the window.  `found`: draw it as a
// search page marking `text`.
void showWindowPage(DocviewState& st, Viewer& v, bool found = false) {
  int off = v.pageTop - v.windowStart;
  if (off < 0 || off + kHeadLines > kWindowLines) {  // never read outside the window
    loadWindow(v, v.pageTop - 22);
    off = v.pageTop - v.windowStart;
  }
  bool end = v.pageTop >= v.lastTop;
  int rows = end ? kHeadLines - 1 : kHeadLines;
  for (int i = 0; i < rows; ++i) {
    if (found)
      drawFoundRow(st.term, kFirstRow + i, v.window[off + i], st.searchText);
    else
      drawRow(st.term, kFirstRow + i, v.window[off + i]);
  }
  if (end) endMarker(st.term, big5::lit<"==檔案結束==">);
  st.term.setColor(kTextFg, kTextBg);
}

// After a move down: the page top at most 21 slots into the window.
void keepReadyDown(Viewer& v) {
  if (v.pageTop - v.windowStart >= 22) loadWindow(v, v.pageTop - 22);
}

// After a move up: at least 22 slots of the window above the page top.
void keepReadyUp(Viewer& v) {
  if (v.pageTop >= 23) {
    if (v.pageTop - v.windowStart < 22) loadWindow(v, v.pageTop - 23);
  } else if (v.windowStart != 1) {
    loadWindow(v, 1);
  }
}

void moveDown(DocviewState& st, Viewer& v, int by) {
  if (v.atEnd) return;
  int32_t top = int32_t(v.pageTop) + by;
  if (top > v.lastTop) {
    showLastPage(st, v);
  } else {
    v.pageTop = int16_t(top);
    showWindowPage(st, v);
    keepReadyDown(v);
  }
  v.atTop = false;
  if (v.pageTop >= v.lastTop) v.atEnd = true;
}

void moveUp(DocviewState& st, Viewer& v, int by) {
  if (v.atTop) return;
  int32_t top = int32_t(v.pageTop) - by;
  if (top <= 1) {
    showFirstPage(st, v);
  } else if (top > v.lastTop) {
    showLastPage(st, v);
  } else {
    v.pageTop = int16_t(top);
    showWindowPage(st, v);
    keepReadyUp(v);
  }
  v.atEnd = false;
  if (v.pageTop == 1) v.atTop = true;
}

// Moves the page to start at `target` as go-to-line does.
void jumpTo(DocviewState& st, Viewer& v, int16_t target, bool found) {
  if (target == v.pageTop && !found) return;
  bool held = target >= v.windowStart && target < v.windowStart + kWindowLines;
  if (!held) {
    // The window read at the target and then kept ready as after an up
    // move ends where this one read puts it.
    v.pageTop = target;
    loadWindow(v, target >= 23 ? target - 23 : 1);
    showWindowPage(st, v, found);
  } else {
    bool down = target > v.pageTop;
    v.pageTop = target;
    if (down) keepReadyDown(v); else keepReadyUp(v);
    showWindowPage(st, v, found);
  }
}

// A line after lastTop - 1 is taken as lastTop - 1, so that a jump near the
// end shows the last 22 lines.
int16_t jumpTarget(const Viewer& v, int32_t line) {
  int32_t limit = v.lastTop - 1 < 1 ? 1 : v.lastTop - 1;
  return int16_t(line > limit ? limit : line);
}

// False when the idle limit ran out in the prompt.
bool goLine(DocviewState& st, Viewer& v) {
  v.atTop = v.atEnd = false;
  std::string_view prompt = big5::lit<"《行號》請指定行號:">;
  for (;;) {
    console::msgBarShow(st.editor, st.term, prompt);
    std::string value = std::to_string(v.pageTop);
    // Four digits; a document longer than 9999 lines gets a fifth, so that
    // each of its lines (up to 32,767) can be named.
    int16_t digits = v.total > 9999 ? kLongDigits : kLineDigits;
    const console::EditResult r = console::editField(
        st.editor, st.term, value,
        {.templ = "#", .minLen = 1, .maxLen = digits, .required = true,
         .column = int16_t(1 + prompt.size()), .row = st.editor.msgBarRow});
    if (r == console::EditResult::Idle) return false;
    if (r == console::EditResult::Escape) break;
    int32_t n = 0;
    for (char c : value) {
      if (c >= '0' && c <= '9') n = n * 10 + (c - '0');  // at most 5 digits: [0, 99999]
    }
    if (n >= 1 && n <= v.total) {
      jumpTo(st, v, jumpTarget(v, n), false);
      break;
    }
    console::msgBarShow(st.editor, st.term, v.title);
    console::msgBarCentre(st.editor, st.term, big5::lit<"《錯誤》輸入數值錯誤,請重來!!">);
    st.term.setColor(console::kWhite, console::kRed);
    st.term.write(big5::lit<" (任按一鍵)">);
    console::readKeyWhole(st.term);
  }
  st.term.setCursorShape(console::CursorShape::Hidden);
  showFrame(st, v);
  return true;
}

// False when the idle limit ran out in the prompt.
bool search(DocviewState& st, Viewer& v) {
  std::string_view prompt = big5::lit<"《搜尋》請指定文字:">;
  console::msgBarShow(st.editor, st.term, prompt);
  std::string text = st.searchText;
  const console::EditResult r = console::editField(
      st.editor, st.term, text,
      {.templ = "C", .minLen = 1, .maxLen = kSearchMax, .required = true,
       .column = int16_t(1 + prompt.size()), .row = st.editor.msgBarRow});
  if (r == console::EditResult::Idle) return false;
  if (r != console::EditResult::Escape) st.searchText = text.substr(0, kSearchMax);
  st.term.setCursorShape(console::CursorShape::Hidden);
  int32_t at = findLine(v.path, st.searchText, int32_t(v.pageTop) + 22, v.total, v.lineStart);
  if (at == 0) {
    v.note = std::string(big5::lit<"《搜尋結束》">);
    return true;
  }
  v.atTop = v.atEnd = false;
  jumpTo(st, v, jumpTarget(v, at), true);
  st.term.setColor(kTextFg, kTextBg);
  return true;
}

// Sends lines first..last as read, one line at a time into a single job,
// so that a long document is never held whole.  A carriage return follows
// each line's end: the pieces of a line longer than a piece go out as the
// one line they are.  A job that ends inside a line (the end of the file,
// the end of the lines asked for, or Esc) ends with a carriage return too.
// Before each piece a waiting key is taken; Esc stops (a printer that
// prints as it goes keeps what it took, a PDF job is withdrawn).
void printLines(DocviewState& st, Viewer& v, int32_t first, int32_t last) {
  DocReader r;
  int32_t n;
  if (!openAtLine(r, v.path, v.lineStart, first, n)) return;
  bool started = false, failed = false, stopped = false;
  bool inLine = false;  // the last piece sent did not end its line
  std::string piece;    // one piece as the printer gets it
  std::string_view text;
  bool lineEnd;
  while (n < last && r.next(text, lineEnd)) {
    if (++n < first) continue;
    if (st.term.keyWaiting()) {
      if (console::readKeyWhole(st.term) == console::kKeyEsc) {
        console::msgBarShow(st.editor, st.term, big5::lit<"中止列印..">);
        st.term.flush();
        st.term.clock().sleepMs(1000);
        stopped = true;
        break;
      }
    }
    piece.assign(text);  // as read: the piece, and at the line's end its line feed and a CR
    if (lineEnd) piece += "\n\r";
    inLine = !lineEnd;
    if (!started && !st.printer.begin()) {
      failed = true;
      break;
    }
    started = true;
    if (!st.printer.add(piece)) {
      failed = true;
      break;
    }
  }
  if (started && !failed && inLine && !st.printer.add("\r")) failed = true;
  if (started && stopped && !failed) st.printer.cancel();  // the printer keeps or drops its part
  else if (started && !st.printer.end()) failed = true;
  if (failed) v.note = std::string(big5::lit<"列印失敗,印表機無法使用..">);
}

void print(DocviewState& st, Viewer& v) {
  Terminal& t = st.term;
  console::msgBarClear(st.editor, t);
  t.setCursorShape(console::CursorShape::Block);
  t.gotoXY(1, 1);
  t.setColor(console::kWhite, console::kRed);
  t.write(big5::lit<"【列印檔案】: Y)印出全檔  N)取消  S)列印螢幕 (任選其一):">);
  t.setColor(console::kWhite, console::kCyan);
  int k = console::readKeyWhole(t);  // an extended key chooses nothing
  if (k >= 0x20 && k < 0x7F) {
    t.write(std::string(1, char(k)));  // the key, echoed
    t.flush();
  }
  if (k >= 'a' && k <= 'z') k -= 'a' - 'A';
  if (k == 'Y' || k == 'S') {
    if (!st.printer.available()) {
      v.note = std::string(big5::lit<"沒有可用的印表機,無法列印..">);
    } else if (k == 'Y') {
      console::msgBarShow(st.editor, t, big5::lit<"【列印全檔】請稍候..(按 ESC 鍵中止列印)">);
      printLines(st, v, 1, INT32_MAX);
      if (v.note.empty()) v.note = std::string(big5::lit<"列印結束..">);
    } else {
      console::msgBarShow(st.editor, t, big5::lit<"【列印畫面】請稍候..(按 ESC 鍵中止列印)">);
      printLines(st, v, v.pageTop, int32_t(v.pageTop) + 21);
    }
  } else {
    console::msgBarClear(st.editor, t);
    v.note = std::string(big5::lit<"<<列印取消>>">);
  }
  t.setCursorShape(console::CursorShape::Hidden);
  t.setColor(kTextFg, kTextBg);
}

}  // namespace

int32_t findLine(const std::string& path, std::string_view text, int32_t from, int32_t last,
                 const std::vector<uint32_t>& starts) {
  if (text.empty()) return 0;
  DocReader r;
  int32_t n;
  if (!openAtLine(r, path, starts, from, n)) return 0;
  std::string_view line;
  bool lineEnd;
  while (n < last && r.next(line, lineEnd)) {
    if (++n < from) continue;
    if (line.find(text) != std::string_view::npos)
      return n;
  }
  return 0;
}

ViewCommand readViewCommand(Terminal& term) {
  term.flush();
  // A wheel notch moves a line; other mouse reports are no command.
  for (console::MouseEvent ev; term.waitInput(-1) && !term.keyWaiting() && term.pollMouse(ev);) {
    if (ev.wheel != 0) return ev.wheel < 0 ? ViewCommand::LineUp : ViewCommand::LineDown;
  }
  int k = term.getKey();
  switch (k) {
    case -1: return ViewCommand::Quit;
    case 0:
      switch (term.getKey()) {
        case -1: return ViewCommand::Quit;
        case console::kScanPgDn: case console::kScanRight: return ViewCommand::PageDown;
        case console::kScanPgUp: case console::kScanLeft: return ViewCommand::PageUp;
        case console::kScanDown: return ViewCommand::LineDown;
        case console::kScanUp: return ViewCommand::LineUp;
        case console::kScanHome: return ViewCommand::First;
        case console::kScanEnd: return ViewCommand::Last;
        default: return ViewCommand::None;
      }
    case console::kKeyEsc:
      // The key sent together with Esc (Alt and a key) is dropped with it;
      // after a lone Esc the next key typed is a command of its own.
      if (term.keyWaiting() && console::readKeyWhole(term) < 0) return ViewCommand::Quit;
      return ViewCommand::None;
    case 'R': case 'r':
      term.repaint();  // the screen anew, as Ctrl-L does
      return ViewCommand::None;
    case 'D': case 'd': case ' ': return ViewCommand::PageDown;
    case 'A': case 'a': return ViewCommand::PageUp;
    case 'X': case 'x': return ViewCommand::LineDown;
    case 'W': case 'w': return ViewCommand::LineUp;
    case 'H': case 'h': return ViewCommand::First;
    case 'E': case 'e': return ViewCommand::Last;
    case 'L': case 'l': return ViewCommand::GoLine;
    case 'F': case 'f': return ViewCommand::Search;
    case 'P': case 'p': return ViewCommand::Print;
    case 'Q': case 'q': return ViewCommand::Quit;
    default:
      // A Chinese character typed here: its second byte is no command.
      console::skipBig5Trail(term, k);
      return ViewCommand::None;
  }
}

bool viewOpen(DocviewState& st, Viewer& v, const std::string& path) {
  Terminal& t = st.term;
  t.setColor(kTextFg, kTextBg);
  t.setCursorShape(console::CursorShape::Hidden);
  v.path = path;
  v.note.clear();
  int32_t n = countLines(path, kMaxLines, v.lineStart);
  if (n <= 0) {
    t.write(big5::lit<"文件不存在或無法讀入..">);
    console::twoToneBeepAlways(t);
    t.setColor(console::kWhite, console::kRed);
    t.write(big5::lit<" (任按一鍵結束)">);
    console::readKeyWhole(t);
    return false;
  }
  v.total = int16_t(n);
  v.lastTop = clampLine(int32_t(v.total) - 20, 1, kMaxLines);
  v.title = std::string(big5::lit<"檔名:">);
  v.title += screenText(path, kLineMax);  // a name's control bytes are no commands to the screen
  v.title.append(big5::lit<"  總行數:">);
  v.title += std::to_string(v.total);
  t.clearScreen();
  loadLines(path, v.lineStart, 1, kHeadLines, v.head);
  loadLines(path, v.lineStart, v.lastTop, kTailLines, v.tail);
  v.windowStart = 0;  // nothing held yet: the first page loads it from line 1
  showFirstPage(st, v);
  showFrame(st, v);
  return true;
}

bool viewCommand(DocviewState& st, Viewer& v, ViewCommand cmd) {
  switch (cmd) {
    case ViewCommand::PageDown: moveDown(st, v, 22); break;
    case ViewCommand::PageUp: moveUp(st, v, 22); break;
    case ViewCommand::LineDown: moveDown(st, v, 1); break;
    case ViewCommand::LineUp: moveUp(st, v, 1); break;
    case ViewCommand::First: showFirstPage(st, v); break;
    case ViewCommand::Last: showLastPage(st, v); break;
    case ViewCommand::GoLine: return goLine(st, v);  // it shows the frame itself
    case ViewCommand::Search:
      if (!search(st, v)) return false;
      break;
    case ViewCommand::Print: print(st, v); break;
    case ViewCommand::None:
    case ViewCommand::Quit: return true;
  }
  showFrame(st, v);
  return true;
}

ViewEnd viewFile(DocviewState& st, const std::string& path) {
  Viewer v{};  // about 9 KB of held lines
  if (!viewOpen(st, v, path)) return ViewEnd::Unreadable;
  for (;;) {
    ViewCommand cmd = readViewCommand(st.term);
    if (cmd == ViewCommand::Quit) break;
    if (!viewCommand(st, v, cmd)) return ViewEnd::IdleLimit;
  }
  st.term.setCursorShape(console::CursorShape::Normal);
  return ViewEnd::Closed;
}

}  // namespace docview
