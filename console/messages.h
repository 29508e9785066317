// The programs' messages on the console: the two-tone beep, the
// command-line error messages with their press-any-key pause, and the
// one line a program that needs typed input writes without a terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/profile.h"
#include "console/terminal.h"

namespace console {

/// Sounds 440 Hz for 50 ms, then 349 Hz for 150 ms, then silence, on the
/// terminal's speaker; always, whatever beepOn says.
void twoToneBeepAlways(Terminal& term);

/// The two-tone beep when state.beepOn is non-zero; silent otherwise.
void twoToneBeep(const ConsoleState& state, Terminal& term);

/// The Big5 message of command-line error `code` (201..204), ending in a
/// line feed; empty for any other code.
std::string_view argErrorText(int16_t code);

/// The message of `code` naming `name` (shown as given, Big5): for 202
/// "--> 檔檔:<name> 查無此檔，檔名或路徑有誤！" and a line feed; for any
/// other code argErrorText(code).
std::string argErrorFileText(int16_t code, std::string_view name);

/// Writes the message of `code` at the cursor in the current colours, beeps
/// and waits for a key behind the press-any-key text (pressAnyKey).  A code
/// outside 201..204 writes no message but still beeps and waits.
void argError(const ConsoleState& state, Terminal& term, int16_t code);

/// As argError; code 202 names the file: "--> 檔檔:<name> 查無此檔，...".
/// `name` is shown as given (Big5).
void argErrorFile(const ConsoleState& state, Terminal& term, int16_t code,
                  std::string_view name);

/// Column 1 of row 23, beep, the message in the current colours, then
/// pressAnyKey.
void messageWait(const ConsoleState& state, Terminal& term, std::string_view message);

/// The press-any-key pause: prompt pair, "任按一鍵.." and ten backspaces,
/// one key read without echo (an extended key is read whole), normal pair,
/// ten spaces and ten backspaces; the cursor ends where it began.  Returns
/// at once when no key can come.
void pressAnyKey(Terminal& term);

/// For a program that needs typed input: true when `term` is a terminal.
/// Otherwise writes one line on standard error ("<program>: 沒有終端機，無法
/// 讀取按鍵", in the locale's character set) and returns false; the program
/// then ends with its exit code for that case.
bool checkTerminal(Terminal& term, const char* program);

/// For a full-screen program, before it opens the terminal: true unless
/// TERM names a terminal that cannot place its cursor (TERM=dumb, or an
/// entry without cursor addressing).  Then writes one line on standard
/// error ("<program>: 需要能定位游標的全螢幕終端機 (TERM=...)") and returns
/// false; the program ends with its exit code for no terminal.
bool checkFullScreen(const char* program);

}  // namespace console
