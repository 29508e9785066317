#include "apps/batpanel/panel.h"

#include <string>

#include "console/banner.h"
#include "console/colors.h"
#include "console/idle.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "platform/decimal.h"
#include "platform/big5.h"

namespace batpanel {
namespace {

using console::Terminal;

void setPair(Terminal& term, ColorPair p) { console::setColors(term, p.fg, p.bg); }

// Writes `text` at (col, row) in the current colours, cut at the screen's
// right edge; nothing when the place is off the screen.  The last cell of
// the bottom row stays unwritten: writing it would scroll the screen.
void putAt(Terminal& term, int col, int row, std::string_view text) {
  if (row < 1 || row > console::kRows || col < 1 || col > console::kCols) return;
  int room = console::kCols - col + 1;  // [1, 80]
  if (row == console::kRows) --room;
  term.gotoXY(col, row);
  term.write(console::fitBig5(text, room));
}

int16_t clampItem(int16_t n, int16_t keyCount) {
  if (n < 1) return 1;
  if (n > keyCount) return keyCount;
  return n;
}

const MenuItem* itemAt(const MenuFile& m, int16_t n) {
  return n >= 1 && n <= m.itemCount ? &m.items[n - 1] : nullptr;
}

void drawLabel(Terminal& term, const MenuFile& m, int16_t n, ColorPair pair) {
  const MenuItem* it = itemAt(m, n);
  if (!it) return;  // a KEY line without an item: nothing to draw
  setPair(term, pair);
  putAt(term, m.menuColumn + it->column, m.menuRow + it->row, it->label);
}

int promptRowOf(const MenuFile& m) {
  return m.promptRow == 0 ? m.menuRow + m.lineCount : m.menuRow + m.promptRow - 1;
}

int16_t finish(Terminal& term, const MenuFile& m, int16_t code) {
  term.enableMouse(console::MouseReports::Off);
  term.gotoXY(1, m.menuRow + m.lineCount + 1);
  term.setCursorShape(console::CursorShape::Block);
  term.flush();
  return code;
}

// The code of the exit of the KEY line of item `n`'s key; -1 when there is
// none (Enter on it does nothing).
int exitCodeOf(const MenuFile& m, int16_t n) {
  if (const MenuItem* it = itemAt(m, n)) {
    for (int16_t k = 0; k < m.keyCount; ++k)
      if (m.keys[k].key == it->key) return m.keys[k].exitCode;
  }
  return -1;
}

}  // namespace

int16_t itemUnderPointer(const MenuFile& m, int col, int row) {
  const int16_t n = m.keyCount < m.itemCount ? m.keyCount : m.itemCount;
  for (int16_t i = 1; i <= n; ++i) {
    const MenuItem& it = m.items[i - 1];
    const int first = m.menuColumn + it.column;  // the label's first cell
    if (row == m.menuRow + it.row && col >= first && col < first + int(it.label.size())) return i;
  }
  return 0;
}

namespace {

// The answer of one mouse report: kChoose for a press on the highlighted
// item, the item number for a press on another (the highlight goes there),
// kUp/kDown-like steps for a wheel notch; 0 for anything else.
constexpr int16_t kChoose = -1;
int16_t mouseTarget(const Panel& panel, const console::MouseEvent& ev) {
  const MenuFile& m = *panel.menu;
  if (ev.wheel != 0) return clampItem(int16_t(panel.current + ev.wheel), m.keyCount);
  if (!ev.press || ev.button != 0) return 0;
  const int16_t n = itemUnderPointer(m, ev.col, ev.row);
  if (n == 0) return 0;
  return n == panel.current ? kChoose : n;
}

}  // namespace

int16_t translateKey(Terminal& term, int key, int16_t caseFolding) {
  if (key >= '0' && key <= '9') return int16_t(key);
  if (key == console::kKeyEsc || key == '^') {
    // A cursor sequence typed as such: "[" and a letter, already there.  A
    // lone Esc (nothing follows at once) is no sequence, and the key typed
    // after it is a key of its own.
    if (!term.keyWaiting() || term.getKey() != '[') return 0;
    if (!term.keyWaiting()) return 0;
    switch (term.getKey()) {
      case 'A': return kUp;
      case 'B': return kDown;
      case 'C': return kRight;
      case 'D': return kLeft;
      default: return 0;
    }
  }
  if ((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z')) {
    if (caseFolding && key >= 'a') return int16_t(key - 'a' + 'A');
    return int16_t(key);
  }
  if (key >= 0 && key < 32) {
    // The 0 before an extended key, or any other control character: the
    // next key counts as a scan code, when it came with it (an extended
    // key's code always does).  A control key alone (a wheel notch that a
    // terminal sends as Ctrl-Y or Ctrl-E) takes no key after it.
    if (!term.keyWaiting()) return 0;
    switch (term.getKey()) {
      case console::kScanUp: return kUp;
      case console::kScanDown: return kDown;
      case console::kScanLeft: return kLeft;
      case console::kScanRight: return kRight;
      default: return 0;
    }
  }
  return 0;
}

void drawMenu(Terminal& term, Panel& panel) {
  const MenuFile& m = *panel.menu;
  term.setCursorShape(console::CursorShape::Hidden);
  setPair(term, normalPair(m.color));
  for (int16_t i = 0; i < m.lineCount; ++i) putAt(term, m.menuColumn, m.menuRow + i, m.lines[i]);
  putAt(term, m.menuColumn, m.menuRow, big5::lit<"□">);
  panel.width = m.lineCount > 0 ? int16_t(m.lines[0].size()) : 0;
  if (panel.width - 12 >= 3) {
    console::setColors(term, console::kWhite, console::kRed);
    putAt(term, m.menuColumn + panel.width - 12, m.menuRow, big5::lit<"[Q 鍵結束]">);
  }
  setPair(term, normalPair(m.color));
}

int16_t moveHighlight(Terminal& term, Panel& panel, int16_t previous, int16_t next) {
  const MenuFile& m = *panel.menu;
  next = clampItem(next, m.keyCount);
  drawLabel(term, m, previous, normalPair(m.color));
  drawLabel(term, m, next, highlightPair(m.color));
  int row = promptRowOf(m);
  int blanks = panel.width - 4;  // [.., 122]
  if (blanks > 45) blanks = 45;
  setPair(term, normalPair(m.color));
  if (blanks > 0) putAt(term, m.menuColumn + 2, row, std::string(size_t(blanks), ' '));
  if (const MenuItem* it = itemAt(m, next)) {
    setPair(term, highlightPair(m.color));
    if (!it->prompt.empty()) putAt(term, m.menuColumn + 2, row, it->prompt);
  }
  setPair(term, normalPair(m.color));
  term.flush();
  return next;
}

void applyIdleSetting(console::ConsoleState& state, const MenuFile& menu) {
  state.idle.minutes = menu.idleMinutes;
  state.idle.on = menu.idleMinutes != 0 ? 1 : 0;
}

int16_t runMenu(Terminal& term, console::ConsoleState& state, const MenuFile& m,
                int16_t startItem) {
  Panel panel;
  panel.menu = &m;
  drawMenu(term, panel);
  panel.current = clampItem(startItem, m.keyCount);
  panel.current = moveHighlight(term, panel, panel.current, panel.current);
  term.enableMouse(console::MouseReports::Clicks);
  console::idleMark(state.idle, term);

  for (;;) {
    // One wait, up to the idle limit: nothing runs while nobody types.
    if (!console::waitInputWithin(state.activeIdle(), term)) return finish(term, m, 0);
    console::MouseEvent ev;
    if (term.pollMouse(ev)) {
      console::idleMark(state.idle, term);
      const int16_t target = mouseTarget(panel, ev);
      if (target == kChoose) {
        const int code = exitCodeOf(m, panel.current);
        if (code >= 0) return finish(term, m, int16_t(code));
      } else if (target > 0 && target != panel.current) {
        panel.current = moveHighlight(term, panel, panel.current, target);
      }
      continue;
    }
    int key = term.getKey();
    if (key < 0) return finish(term, m, 0);  // no key can come: no choice
    console::idleMark(state.idle, term);
    // A Chinese character comes as two bytes; its second byte can look
    // like a letter (even Q), but the character chooses nothing.
    if (console::skipBig5Trail(term, key)) continue;
    if (key == 'Q' || key == 'q') return finish(term, m, 0);
    if (key == console::kKeyEnter) {
      const int code = exitCodeOf(m, panel.current);
      if (code >= 0) return finish(term, m, int16_t(code));
      continue;  // an item without a KEY line: Enter does nothing
    }
    int16_t result = translateKey(term, key, m.caseFolding);
    if (result == 0) continue;
    if (result < kUp || result > kDown) {
      int last = -1;  // the last KEY line with this key
      for (int16_t k = 0; k < m.keyCount; ++k)
        if (static_cast<unsigned char>(m.keys[k].key) == result) last = k;
      if (last >= 0) {
        result = m.keys[last].exitCode;
        int16_t target = 0;  // the last of the first keyCount items with this key
        int16_t n = m.keyCount < m.itemCount ? m.keyCount : m.itemCount;
        for (int16_t i = 1; i <= n; ++i)
          if (static_cast<unsigned char>(m.items[i - 1].key) ==
              static_cast<unsigned char>(m.keys[last].key))
            target = i;
        if (target > 0) panel.current = moveHighlight(term, panel, panel.current, target);
      }
    }
    int16_t old = panel.current;
    int16_t next = old;
    switch (result) {
      case kRight: next = old + 1 > m.keyCount ? m.keyCount : int16_t(old + 1); break;
      case kLeft: next = old - 1 < 1 ? 1 : int16_t(old - 1); break;
      case kUp:
        if (old - m.itemsPerRow >= 1) next = int16_t(old - m.itemsPerRow);
        break;
      case kDown:
        if (old + m.itemsPerRow <= m.keyCount) next = int16_t(old + m.itemsPerRow);
        break;
      default: continue;
    }
    panel.current = moveHighlight(term, panel, old, next);
  }
}

std::string_view exampleMenuText() {
  return big5::lit<
      "// ---- 選單檔範例 ----\n"
      "CAPS=NO        // 大小寫不分 (CAPS=YES 則有分)\n"
      "COLOR=GREEN    // 另有 BLUE RED CYAN BLACK WHITE MAGENTA\n"
      "MENU@H=20      // 選單左上角在第 20 行\n"
      "MENU@V=5       // 選單左上角在第 5 列\n"
      "MENU{\n"
      "□────────────────┐\n"
      "│                                │\n"
      "├────────────────┤\n"
      "│(1)選項一 (2)選項一 (3)選項一   │\n"
      "│(A)選項四 (B)選項五 (C)選項六   │\n"
      "└────────────────┘\n"
      "MENU}\n"
      "MSGV 2         // 說明寫在選單的第 2 列\n"
      "KEY 1 1 執行第一項工作\n"
      "KEY 2 2 執行第二項工作\n"
      "KEY 3 3 執行第三項工作\n"
      "KEY A 10 執行第四項工作\n"
      "KEY B 11 執行第五項工作\n"
      "KEY C 12 執行第六項工作\n"
      "// ---- 範例結束 ----\n">;
}

void showHelp(Terminal& term, console::ConsoleState& state) {
  static const char* const kUsage[] = {
      "batpanel 批次選單系統",
      "",
      "批次檔中的用法:",
      "  batpanel file.MNU [x]",
      "  if errorlevel 3 goto JOB3",
      "  if errorlevel 2 goto JOB2",
      "  if errorlevel 1 goto JOB1",
      "  goto END",
      "",
      "file.MNU 選單檔     x=進入時指定的項目",
  };
  constexpr int kBoxCol = 10, kBoxRow = 3, kInner = 44;
  term.setCursorShape(console::CursorShape::Normal);
  term.setColor(console::kLightGrey, console::kBlack);
  term.clearScreen();
  console::setColors(term, console::kNormalFg, console::kNormalBg);
  std::string rule;
  for (int i = 0; i < kInner / 2; ++i) rule += big5::lit<"─">;
  putAt(term, kBoxCol, kBoxRow, std::string(big5::lit<"┌">) + rule + std::string(big5::lit<"┐">));
  int row = kBoxRow + 1;
  for (const char* line : kUsage) {
    std::string text(big5::fromUtf8(line));
    std::string body = " " + text;
    if (body.size() < size_t(kInner)) body.append(size_t(kInner) - body.size(), ' ');
    putAt(term, kBoxCol, row++, std::string(big5::lit<"│">) + body + std::string(big5::lit<"│">));
  }
  putAt(term, kBoxCol, row++, std::string(big5::lit<"└">) + rule + std::string(big5::lit<"┘">));
  term.setColor(console::kLightGrey, console::kBlack);
  term.gotoXY(kBoxCol, row + 1);
  console::pressAnyKey(term);

  term.setColor(console::kLightGrey, console::kBlack);
  term.clearScreen();
  putAt(term, 1, 1,
        big5::lit<"----- file.MNU 選單檔的寫法 -------------------------------">);
  std::string_view text = exampleMenuText();
  row = 2;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    putAt(term, 1, row++, text.substr(pos, end - pos));
    pos = end + 1;
  }
  term.gotoXY(1, row);
  console::bbsBannerAt(state, term, 1, 50, 24);
  term.setColor(console::kLightGrey, console::kBlack);
  term.flush();
}

int batpanelMain(Terminal& term, console::ConsoleState& state, int argCount,
                 const char* const* args, bool localeBig5) {
  if (argCount < 1) {
    showHelp(term, state);
    return 0;
  }
  std::string path = args[0];
  std::string shown = big5::fromLocale(path, localeBig5);
  MenuFile menu;
  std::string problem;
  if (!readMenuFile(path, menu)) {
    console::argErrorFile(state, term, 202, shown);
    term.write("\r");
    term.flush();
    return 1;
  }
  if (menu.keyCount == 0) {
    problem = std::string(big5::lit<"--> 選單檔:">) + shown +
              std::string(big5::lit<" 沒有 KEY 行，無項目可選！\n">);
  } else if (menu.menuColumn < 1 || menu.menuRow < 1) {
    problem = std::string(big5::lit<"--> 選單檔:">) + shown +
              std::string(big5::lit<" 沒有 MENU@H= 及 MENU@V= 的位置！\n">);
  }
  if (!problem.empty()) {
    term.write(problem);
    console::twoToneBeep(state, term);
    console::pressAnyKey(term);
    term.write("\r");
    term.flush();
    return 1;
  }
  int16_t start = argCount >= 2 ? platform::atoi16(args[1]) : 1;
  applyIdleSetting(state, menu);
  return runMenu(term, state, menu, start);
}

}  // namespace batpanel
