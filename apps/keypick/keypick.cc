#include "apps/keypick/keypick.h"

#include "console/banner.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "platform/big5.h"

namespace keypick {
namespace {

using console::Terminal;

constexpr int16_t kBannerCol = 59, kBannerRow = 24;

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

std::string_view anyKeyPrompt() { return big5::lit<"[任按一鍵] ">; }

void drawBox(Terminal& term, const Pick& pick, int16_t n, int bg) {
  if (n < 1 || n > pick.count) return;  // no keys: nothing to mark
  const ChoiceKey& k = pick.boxes[n - 1];
  term.gotoXY(k.col, k.row);
  term.setColor(console::kWhite, bg);
  char box[4] = {'[', k.key, ']', 0};
  term.write(std::string_view(box, 3));
}

int16_t lastKey(const Pick& pick) { return pick.count > 0 ? pick.count : 1; }

void step(Terminal& term, Pick& pick, int delta) {
  int16_t next = int16_t(pick.current + delta);
  if (next < 1) next = 1;
  if (next > lastKey(pick)) next = lastKey(pick);
  if (next == pick.current) return;
  drawBox(term, pick, pick.current, console::kCyan);
  pick.current = next;
  drawBox(term, pick, pick.current, console::kRed);
  term.flush();
}

int16_t finish(Terminal& term, console::ConsoleState& state, Pick& pick, int16_t code) {
  if (pick.mouse) term.enableMouse(console::MouseReports::Off);
  if (pick.banner) console::bbsBannerAt(state, term, 0, kBannerCol, kBannerRow);
  term.setCursorShape(console::CursorShape::Normal);
  term.gotoXY(pick.endCol, pick.endRow);
  term.write("\n\r");
  term.flush();
  return code;
}

}  // namespace

PickArgs parseArgs(const std::vector<std::string>& args) {
  PickArgs p;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    p.argCount = int16_t(i + 1);
    if (a.find("/?") != std::string::npos) {
      p.help = true;
      return p;
    }
    if (a.find("/B") != std::string::npos) {
      p.bell = true;
      if (i == 0) {
        p.prompt = std::string(anyKeyPrompt());
        p.havePrompt = true;
      }
    } else if (a.rfind("/h:", 0) == 0 || a.rfind("/v:", 0) == 0) {
      int16_t v = 0;  // at most three digits: [0, 999]
      for (size_t d = 3; d < a.size() && d < 6 && isDigit(a[d]); ++d) v = int16_t(v * 10 + (a[d] - '0'));
      (a[1] == 'h' ? p.column : p.row) = v;
    } else if (a.size() > 1) {
      p.prompt = std::string(console::fitBig5(a, kMaxPromptBytes));
      p.havePrompt = true;
    }
    // From the second argument on, a leading digit or letter is a key.
    if (i >= 1 && !a.empty() && (isDigit(a[0]) || isLetter(a[0])) && p.keyCount < kMaxKeys)
      p.keys[p.keyCount++] = upper(a[0]);
  }
  return p;
}

std::string helpBoxText() {
  static const char* const kLines[] = {
      nullptr,  // the society's banner line
      "命理軟體系列",
      nullptr,  // the society's BBS line
      "本軟體僅供本會會員使用",
      "-",
      "keypick 簡單選項系統",
      "用法: keypick [\"提示\"] 1 2 ... a ... Z [/B] [/h:行 /v:列]",
      "               選項代字...             鈴聲設定",
      "批次檔範例:",
      "  echo (1)第一項",
      "  echo (2)第二項",
      "  echo (0)結束",
      "  keypick 任選其一: 1 2 0",
      "  if errorlevel 3 goto JOB0",
      "  if errorlevel 2 goto JOB2",
      "  if errorlevel 1 goto JOB1",
      "結束碼: 所選按鍵在選項中的位置 (1, 2, ...)",
      "",
      "-",
      "歡迎會員來電或上站指教",
  };
  constexpr size_t kInner = 60;
  std::string rule = "+" + std::string(kInner + 2, '-') + "+\n";
  std::string out = rule;
  int n = 0;
  for (const char* line : kLines) {
    if (line && line[0] == '-' && line[1] == 0) {
      out += rule;
      ++n;
      continue;
    }
    std::string text(line ? big5::fromUtf8(line)
                          : (n == 0 ? console::societyBanner() : console::societyBbsLine()));
    text = std::string(console::fitBig5(text, int(kInner)));
    text.append(kInner - text.size(), ' ');
    out += "| " + text + " |\n";
    ++n;
  }
  out += rule;
  return out;
}

int16_t translateKey(Terminal& term, int key) {
  if (key == console::kKeyEnter) return console::kKeyEnter;
  if (isDigit(char(key)) && key < 128) return int16_t(key);
  if (key < 128 && isLetter(char(key))) return int16_t(upper(char(key)));
  // A Chinese character comes as two bytes; its second byte can look like
  // a letter or a digit, but the character answers nothing.
  if (console::skipBig5Trail(term, key)) return 0;
  if (key >= 0 && key < 32) {
    // The 0 before an extended key, or any other control character: the
    // next key counts as a scan code when it came with it (an extended
    // key's code always does); after a lone Esc or control key the next
    // key typed is a key of its own.
    if (!term.keyWaiting()) return 0;
    switch (term.getKey()) {
      case console::kScanLeft: return kLeft;
      case console::kScanRight: return kRight;
      default: return 0;
    }
  }
  return 0;
}

int16_t boxUnderPointer(const Pick& pick, int col, int row) {
  for (int16_t i = 0; i < pick.count; ++i) {
    const ChoiceKey& k = pick.boxes[i];
    if (row == k.row && col >= k.col && col < k.col + 3) return int16_t(i + 1);
  }
  return 0;
}

int16_t mouseAnswer(Terminal& term, console::ConsoleState& state, Pick& pick,
                    const console::MouseEvent& ev) {
  // A press of the left button on a box chooses that box's key, wherever
  // the highlight is.
  if (ev.press && ev.button == 0 && pick.keyMode) {
    if (const int16_t n = boxUnderPointer(pick, ev.col, ev.row)) {
      if (n != pick.current) step(term, pick, n - pick.current);
      console::twoToneBeep(state, term);
      return int16_t(static_cast<unsigned char>(pick.boxes[n - 1].key));
    }
  }
  if (ev.wheel != 0) return 0;  // a notch is no pointer move and no press
  if (!pick.referenceSet) {
    pick.reference = int16_t(ev.col);
    pick.referenceSet = true;
  }
  if (ev.col > pick.reference + 9) {
    step(term, pick, +1);
    pick.reference = int16_t(ev.col);
    return 0;
  }
  if (ev.col < pick.reference - 9) {
    step(term, pick, -1);
    pick.reference = int16_t(ev.col);
    return 0;
  }
  if (ev.left && !ev.right) {
    if (pick.keyMode && pick.count == 0) return 0;  // no key to choose
    console::twoToneBeep(state, term);
    return pick.keyMode ? int16_t(static_cast<unsigned char>(pick.boxes[pick.current - 1].key))
                        : kAnyKey;
  }
  if (ev.right && !ev.left && ev.press) {
    pick.banner = !pick.banner;
    console::bbsBannerAt(state, term, pick.banner ? 1 : 0, kBannerCol, kBannerRow);
  }
  return 0;
}

int16_t runPick(Terminal& term, console::ConsoleState& state, const PickArgs& args) {
  state.beepOn = args.bell ? 1 : 0;
  Pick pick;
  pick.keyMode = args.keyMode();
  pick.count = pick.keyMode ? args.keyCount : 0;
  std::string_view prompt = pick.keyMode ? std::string_view(args.prompt) : anyKeyPrompt();

  if (args.column > 0) term.gotoXY(args.column, args.row);
  // Keep the whole question on the screen: scroll first when it would run
  // past the bottom row, so the boxes stay where they were drawn.
  int x = term.whereX(), y = term.whereY();
  int cells = int(prompt.size()) + 3 * pick.count;  // [0, 312]
  int endRow = y + (x - 1 + cells) / console::kCols;
  if (endRow > console::kRows) {
    int up = endRow - console::kRows;
    term.gotoXY(1, console::kRows);
    for (int i = 0; i < up; ++i) term.write("\n");
    y -= up;
    term.gotoXY(x, y < 1 ? 1 : y);
  }

  term.setColor(term.textColor(), console::kBlue);
  term.write(prompt);
  for (int16_t i = 0; i < pick.count; ++i) {
    ChoiceKey& k = pick.boxes[i];
    k.key = args.keys[i];
    k.col = int16_t(term.whereX());
    k.row = int16_t(term.whereY());
    term.setColor(console::kWhite, console::kCyan);
    char box[4] = {'[', k.key, ']', 0};
    term.write(std::string_view(box, 3));
  }
  pick.endCol = int16_t(term.whereX());
  pick.endRow = int16_t(term.whereY());

  pick.mouse = term.interactive();
  if (pick.mouse) term.enableMouse(console::MouseReports::Motion);
  term.setCursorShape(console::CursorShape::Hidden);
  pick.current = 1;
  drawBox(term, pick, pick.current, console::kRed);
  term.flush();

  for (;;) {
    int16_t answer = 0;
    // One wait without limit: nothing runs while nobody types.
    if (!term.waitInput(-1)) continue;  // cut short: wait again
    console::MouseEvent ev;
    if (!term.keyWaiting() && term.pollMouse(ev)) {
      if (!pick.mouse) continue;
      answer = mouseAnswer(term, state, pick, ev);
    } else {
      int key = term.getKey();
      if (key < 0) return finish(term, state, pick, 0);  // no key can come
      answer = translateKey(term, key);
      if (!pick.keyMode) return finish(term, state, pick, 0);
      if (answer == console::kKeyEnter) return finish(term, state, pick, pick.current);
      if (answer == kLeft || answer == kRight) {
        step(term, pick, answer == kLeft ? -1 : +1);
        continue;
      }
    }
    if (answer == kAnyKey) return finish(term, state, pick, 0);
    if (answer == 0) continue;
    for (int16_t i = 0; i < pick.count; ++i)
      if (static_cast<unsigned char>(pick.boxes[i].key) == answer)
        return finish(term, state, pick, int16_t(i + 1));
  }
}

std::string argToBig5(std::string_view arg, bool localeBig5) {
  return big5::fromLocale(arg, localeBig5);
}

}  // namespace keypick
