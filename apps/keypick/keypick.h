// KEYPICK: a one-key question written where the cursor stands; the exit
// code is the position of the chosen key in the list.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/profile.h"
#include "console/terminal.h"

namespace keypick {

/// KEYPICK's console helpers: an idle limit that is always on, no helper
/// bar.
constexpr console::ConsoleProfile kConsoleProfile{
    .idleOps = true, .idleSwitch = false, .barText = false};

constexpr int kMaxKeys = 19;
constexpr int kMaxPromptBytes = 255;

/// translateKey and mouse answers besides Enter (13), digits and letters.
constexpr int16_t kLeft = 301, kRight = 302, kAnyKey = 300;

/// The command line, read.
struct PickArgs {
  std::string prompt;        // Big5, at most kMaxPromptBytes bytes
  bool havePrompt = false;   // an argument (or a first /B) gave a prompt
  bool bell = false;         // /B: beep on a mouse choice
  bool help = false;         // /?: the help box, exit code 1
  int16_t column = 0;        // /h: the prompt's column; used when above 0
  int16_t row = 0;           // /v: the prompt's row
  std::array<char, kMaxKeys> keys{};  // digits, upper-case letters
  int16_t keyCount = 0;
  int16_t argCount = 0;      // arguments examined
  /// Key mode: a prompt and at least two arguments; otherwise any-key mode.
  bool keyMode() const { return havePrompt && argCount >= 2; }
};

/// Reads the arguments after the program name (Big5; file names and
/// switches are ASCII).  Stops at the first argument that holds "/?".
PickArgs parseArgs(const std::vector<std::string>& args);

/// The help box (22 framed lines, Big5, lines end in "\n").
std::string helpBoxText();

/// The meaning of `key` (just read): Enter (13), a digit, an upper-case
/// letter, kLeft / kRight for a control character followed by scan code
/// kScanLeft / kScanRight (the following key is read from `term`), else 0.
int16_t translateKey(console::Terminal& term, int key);

/// Where one key's box was drawn.
struct ChoiceKey {
  char key = 0;
  int16_t col = 0, row = 0;
};

/// The prompt's state while it runs.
struct Pick {
  std::array<ChoiceKey, kMaxKeys> boxes{};
  int16_t count = 0;         // keys shown (0 in any-key mode)
  int16_t current = 1;       // highlighted key, 1..count
  bool keyMode = false;
  bool mouse = false;        // pointer reports are read
  bool referenceSet = false; // a pointer report has been seen
  int16_t reference = 0;     // column the pointer's moves are measured from
  bool banner = false;       // the BBS banner is shown
  int16_t endCol = 1, endRow = 1;  // just after the last box
};

/// The key (1..count) whose box is drawn under the cell (col, row); 0 for
/// none.
int16_t boxUnderPointer(const Pick& pick, int col, int row);

/// The answer of one pointer report: a press of the left button on a box
/// chooses that box's key (highlighted first; the two-tone beep when the
/// bell is on).  Otherwise moves of ten columns or more from the
/// reference step the highlight (and become the reference); otherwise the
/// left button alone chooses the current key (kAnyKey in any-key mode),
/// after the two-tone beep when the bell is on, and the right button alone
/// shows or blanks the BBS banner at column 59 of row 24.  0: no answer.
/// The first report only sets the reference: the pointer cannot be placed,
/// so wherever it is first seen counts as the first key's place.
int16_t mouseAnswer(console::Terminal& term, console::ConsoleState& state, Pick& pick,
                    const console::MouseEvent& ev);

/// Writes the prompt at the cursor (or at /h: /v:), the key boxes, and runs
/// the key loop.  Returns the exit code: the chosen key's position, 0 in
/// any-key mode or when no key can come.  Ends with the cursor shown and a
/// line end after the prompt; the screen is neither cleared nor switched.
int16_t runPick(console::Terminal& term, console::ConsoleState& state, const PickArgs& args);

/// An argument in the locale's encoding as Big5 (`localeBig5`: it is Big5
/// already; otherwise it is UTF-8).
std::string argToBig5(std::string_view arg, bool localeBig5);

}  // namespace keypick
