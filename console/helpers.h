// Console helpers shared by LUCKGEN, TERMGEN, BATPANEL, DOCVIEW and KEYPICK:
// the two-tone beep, colour pairs, the idle limit, the helper bar, the
// command-line error messages with their press-any-key pause, and the
// society's BBS banner.
//
// The state of the module lives in a ConsoleState owned by the program and
// passed in; the program differences are data in its ConsoleProfile.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace console {

/// The suite's programs, for the per-program differences of the console
/// modules.
enum class Program : int16_t { Birthin, Termgen, Luckgen, Docview, Batpanel, Keypick };

/// What the helper module of one program holds.
struct ConsoleProfile {
  bool idleOps;     // idleMark / idleExpired exist (false in LUCKGEN)
  bool idleSwitch;  // idleExpired obeys idleLimitOn (false in KEYPICK)
  bool barText;     // barTextAt exists (false in BATPANEL and KEYPICK)
};

/// The profile of `p`'s helper module.
constexpr ConsoleProfile consoleProfile(Program p) {
  switch (p) {
    case Program::Luckgen: return {false, true, true};
    case Program::Keypick: return {true, false, false};
    case Program::Batpanel: return {true, true, false};
    default: return {true, true, true};
  }
}

// Colour numbers of the text-mode screen.
constexpr int16_t kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5,
                  kLightGrey = 7, kYellow = 14, kWhite = 15;

/// The normal pair (white on cyan) and the prompt pair (white on red).
constexpr int16_t kNormalFg = kWhite, kNormalBg = kCyan;
constexpr int16_t kPromptFg = kWhite, kPromptBg = kRed;

/// Width of the frame the helper bar belongs to; barWidth = frame - 2.
constexpr int16_t kHelperFrameWidth = 40;

/// Module state, with its start values.
struct ConsoleState {
  explicit ConsoleState(Program p) : program(p), profile(consoleProfile(p)) {}

  Program program;
  ConsoleProfile profile;
  int16_t beepOn = 1;            // 0: twoToneBeep is silent (KEYPICK without /B)
  int16_t idleLimitOn = 1;       // 0: idleExpired never reports (BATPANEL setting)
  int16_t idleLimitMinutes = 2;  // idle limit, whole clock minutes
  int16_t idleStart = 0;         // hour * 60 + minute at idleMark, [0, 1439]
  int16_t barWidth = kHelperFrameWidth - 2;  // 38
  int16_t savedCol = 1, savedRow = 1;        // cursor kept by bbsBannerAt
};

/// Sounds 440 Hz for 50 ms, then 349 Hz for 150 ms, then silence, on the
/// terminal's speaker; always, whatever beepOn says.
void twoToneBeepAlways(Terminal& term);

/// The two-tone beep when state.beepOn is non-zero; silent otherwise.
void twoToneBeep(const ConsoleState& state, Terminal& term);

/// True for the eight colour numbers the helpers accept: 0-5, 14, 15.
bool colorAccepted(int16_t c);

/// Sets the text colour to `fg` and the background to `bg`; a number that
/// is not accepted (colorAccepted) leaves its half of the pair unchanged.
void setColors(Terminal& term, int16_t fg, int16_t bg);

/// Keeps the clock's hour and minute (seconds ignored) as the idle start.
/// Does nothing in a profile without idle operations.
void idleMark(ConsoleState& state, Terminal& term);

/// 1 when more than idleLimitMinutes whole minutes have passed since the
/// last idleMark (across an hour or midnight), else 0.  0 when idleLimitOn
/// is 0 (unless the profile has no switch) and in a profile without idle
/// operations.
int16_t idleExpired(const ConsoleState& state, Terminal& term);

/// Minutes from `start` to `now` (both hour * 60 + minute), 1440 added when
/// the difference is negative: [0, 1439].
int16_t minutesSince(int16_t start, int16_t now);

/// The helper bar: the text (cut to barWidth bytes, never inside a Big5
/// character, and never past column 80) at (column, row) on magenta, then
/// on blue barWidth - column - length - 1 spaces (none when not positive).
/// The text colour is left as it is.  Returns false and writes nothing in a
/// profile without barTextAt.
bool barTextAt(const ConsoleState& state, Terminal& term, int16_t column, int16_t row,
               std::string_view text);

/// 1 when `name` can be opened for reading as a regular file (exact name or
/// its case-insensitive match in the same directory), else 0.  A directory
/// or an empty name gives 0.
int16_t fileExists(std::string_view name);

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

/// Makes what was written visible and reads one key, an extended key whole
/// (its 0 and its scan code).  Returns the first code: the key, 0 for an
/// extended key, -1 when no key can come.
int readKeyWhole(Terminal& term);

/// When `key` (a code from getKey) is the first byte of a typed Chinese
/// character, takes its second byte if one is waiting and returns true, so
/// that the second byte is never read as a key of its own; otherwise reads
/// nothing and returns false.
bool skipBig5Trail(Terminal& term, int key);

/// Keeps the cursor; at (column, row) writes the society's BBS line in
/// yellow on white when `on` is 1, otherwise nineteen spaces in the normal
/// pair; ends in the normal pair with the cursor put back.
void bbsBannerAt(ConsoleState& state, Terminal& term, int16_t on, int16_t column,
                 int16_t row);

/// Longest prefix of `text` of at most `bytes` bytes that does not end
/// inside a Big5 character.  Empty for `bytes` <= 0.
std::string_view fitBig5(std::string_view text, int bytes);

/// For a program that needs typed input: true when `term` is a terminal.
/// Otherwise writes one line on standard error ("<program>: no terminal for
/// typed input") and returns false.
bool checkTerminal(Terminal& term, const char* program);

/// checkTerminal, and without a terminal ends the program with `exitCode`
/// (1; 0 for BATPANEL and KEYPICK, whose exit codes are choices).
void requireTerminal(Terminal& term, const char* program, int exitCode);

}  // namespace console
