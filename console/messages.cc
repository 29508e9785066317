#include "console/messages.h"

#include <cstdlib>


#include "console/colors.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "platform/terminfo.h"

namespace console {

void twoToneBeepAlways(Terminal& term) {
  platform::Speaker& sp = term.speaker();
  sp.tone(440, 50);
  sp.tone(349, 150);
  sp.silence();
}

void twoToneBeep(const ConsoleState& state, Terminal& term) {
  if (state.beepOn != 0) twoToneBeepAlways(term);
}

std::string_view argErrorText(int16_t code) {
  switch (code) {
    case 201: return big5::lit<"--> 參數不足，請檢查參數！\n">;
    case 202: return big5::lit<"--> 查無此檔，檔名或路徑有誤！\n">;
    case 203: return big5::lit<"--> 年份不對，西元 1912..2100之間!\n">;
    case 204: return big5::lit<"--> 月份不對，國曆 1..12月之間！\n">;
    default: return {};
  }
}

std::string argErrorFileText(int16_t code, std::string_view name) {
  if (code != 202) return std::string(argErrorText(code));
  std::string msg(big5::lit<"--> 檔檔:">);
  msg.append(name);
  msg.append(big5::lit<" 查無此檔，檔名或路徑有誤！\n">);
  return msg;
}

void pressAnyKey(Terminal& term) {
  term.setColor(kPromptFg, kPromptBg);
  term.write(big5::lit<"任按一鍵..">);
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

void argError(const ConsoleState& state, Terminal& term, int16_t code) {
  term.write(argErrorText(code));
  twoToneBeep(state, term);
  pressAnyKey(term);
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

bool checkTerminal(Terminal& term, const char* program) {
  if (term.interactive()) return true;
  platform::errorMessage(program ? program : "", big5::lit<"沒有終端機，無法讀取按鍵">);
  return false;
}

}  // namespace console

namespace console {

bool checkFullScreen(const char* program) {
  if (platform::terminalPlacesCursor()) return true;
  const char* term = std::getenv("TERM");
  std::string msg(big5::lit<"需要能定位游標的全螢幕終端機 (TERM=">);
  msg += platform::blankControls(term ? term : "");
  msg += ")";
  platform::errorMessage(program ? program : "", msg);
  return false;
}

}  // namespace console
