#include "console/helpers.h"

#include <cstdio>
#include <string>

#include "console/settings.h"
#include "platform/big5.h"
#include "platform/exit.h"
#include "platform/files.h"

namespace console {
namespace {

int16_t clockMinute(Terminal& term) {
  platform::DateTime t = term.clock().now();
  return int16_t(t.hour * 60 + t.minute);  // [0, 1439]
}

}  // namespace

void twoToneBeepAlways(Terminal& term) {
  platform::Speaker& sp = term.speaker();
  sp.tone(440, 50);
  sp.tone(349, 150);
  sp.silence();
}

void twoToneBeep(const ConsoleState& state, Terminal& term) {
  if (state.beepOn != 0) twoToneBeepAlways(term);
}

bool colorAccepted(int16_t c) { return (c >= 0 && c <= 5) || c == 14 || c == 15; }

void setColors(Terminal& term, int16_t fg, int16_t bg) {
  int f = colorAccepted(fg) ? fg : term.textColor();
  int b = colorAccepted(bg) ? bg : term.backColor();
  term.setColor(f, b);
}

void idleMark(ConsoleState& state, Terminal& term) {
  if (!state.profile.idleOps) return;
  state.idleStart = clockMinute(term);
}

int16_t minutesSince(int16_t start, int16_t now) {
  int d = now - start;  // [-1439, 1439]
  if (d < 0) d += 1440;  // across midnight
  return int16_t(d);
}

int16_t idleExpired(const ConsoleState& state, Terminal& term) {
  if (!state.profile.idleOps) return 0;
  if (state.profile.idleSwitch && state.idleLimitOn == 0) return 0;
  return minutesSince(state.idleStart, clockMinute(term)) > state.idleLimitMinutes ? 1 : 0;
}

std::string_view fitBig5(std::string_view text, int bytes) {
  if (bytes <= 0) return {};
  if (text.size() <= size_t(bytes)) return text;
  // Walk whole characters so that the cut never splits a Big5 pair.
  size_t i = 0;
  while (i < text.size()) {
    size_t w = big5::isLead(text[i]) && i + 1 < text.size() ? 2 : 1;
    if (i + w > size_t(bytes)) break;
    i += w;
  }
  return text.substr(0, i);
}

bool barTextAt(const ConsoleState& state, Terminal& term, int16_t column, int16_t row,
               std::string_view text) {
  if (!state.profile.barText) return false;
  if (column + int(text.size()) > state.barWidth) text = fitBig5(text, state.barWidth);
  // Whatever still runs past the screen's right edge is clipped there.
  int room = kCols - column + 1;
  text = fitBig5(text, room);
  term.gotoXY(column, row);
  term.setColor(term.textColor(), kMagenta);
  term.write(text);
  term.setColor(term.textColor(), kBlue);
  int spaces = state.barWidth - column - int(text.size()) - 1;
  if (spaces > room - int(text.size())) spaces = room - int(text.size());
  if (spaces > 0) term.write(std::string(size_t(spaces), ' '));
  return true;
}

int16_t fileExists(std::string_view name) {
  if (name.empty()) return 0;
  std::string path(name);
  if (!platform::isReadableFile(path)) return 0;
  std::string found = platform::findFile(path);
  std::FILE* f = std::fopen(found.empty() ? path.c_str() : found.c_str(), "r");
  if (!f) return 0;
  std::fclose(f);
  return 1;
}

std::string_view argErrorText(int16_t code) {
  switch (code) {
    case 201: return big5::lit("--> 參數不足，請檢查參數！\n");
    case 202: return big5::lit("--> 查無此檔，檔名或路徑有誤！\n");
    case 203: return big5::lit("--> 年份不對，西元 1912..2010之間!\n");
    case 204: return big5::lit("--> 月份不對，國曆 1..12月之間！\n");
    default: return {};
  }
}

void pressAnyKey(Terminal& term) {
  term.setColor(kPromptFg, kPromptBg);
  term.write(big5::lit("任按一鍵.."));
  term.write("\b\b\b\b\b\b\b\b\b\b");
  term.flush();
  int k = term.getKey();
  // An extended key is 0 and its scan code: take both, so the scan code
  // is not left behind as a typed key.
  if (k == 0 && term.keyWaiting()) term.getKey();
  term.setColor(kNormalFg, kNormalBg);
  term.write("          \b\b\b\b\b\b\b\b\b\b");
  term.flush();
}

int readKeyWhole(Terminal& term) {
  term.flush();
  int k = term.getKey();
  if (k == 0) term.getKey();
  return k;
}

bool skipBig5Trail(Terminal& term, int key) {
  if (key < 0 || key > 0xFF || !big5::isLead(static_cast<unsigned char>(key))) return false;
  if (term.keyWaiting()) term.getKey();
  return true;
}

void argError(const ConsoleState& state, Terminal& term, int16_t code) {
  term.write(argErrorText(code));
  twoToneBeep(state, term);
  pressAnyKey(term);
}

std::string argErrorFileText(int16_t code, std::string_view name) {
  if (code != 202) return std::string(argErrorText(code));
  std::string msg(big5::lit("--> 檔檔:"));
  msg.append(name);
  msg.append(big5::lit(" 查無此檔，檔名或路徑有誤！\n"));
  return msg;
}

void argErrorFile(const ConsoleState& state, Terminal& term, int16_t code,
                  std::string_view name) {
  term.write(argErrorFileText(code, name));
  twoToneBeep(state, term);
  pressAnyKey(term);
}

void messageWait(const ConsoleState& state, Terminal& term, std::string_view message) {
  term.gotoXY(1, 23);
  twoToneBeep(state, term);
  term.write(message);
  pressAnyKey(term);
}

void bbsBannerAt(ConsoleState& state, Terminal& term, int16_t on, int16_t column,
                 int16_t row) {
  state.savedCol = int16_t(term.whereX());
  state.savedRow = int16_t(term.whereY());
  term.gotoXY(column, row);
  int room = kCols - term.whereX() + 1;  // never past the right edge
  if (on == 1) {
    term.setColor(kYellow, kWhite);
    term.write(fitBig5(societyBbsLine(), room));
  } else {
    term.setColor(kNormalFg, kNormalBg);
    term.write(std::string(size_t(room < kBbsLineCells ? room : kBbsLineCells), ' '));
  }
  term.setColor(kNormalFg, kNormalBg);
  term.gotoXY(state.savedCol, state.savedRow);
  term.flush();
}

bool checkTerminal(Terminal& term, const char* program) {
  if (term.interactive()) return true;
  std::fprintf(stderr, "%s: no terminal for typed input\n", program ? program : "");
  std::fflush(stderr);
  return false;
}

void requireTerminal(Terminal& term, const char* program, int exitCode) {
  if (!checkTerminal(term, program)) platform::exitProgram(exitCode);
}

}  // namespace console
