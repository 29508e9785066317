// BATPANEL: a menu drawn from a menu file; the chosen item's code is the
// program's exit code.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "apps/batpanel/menu_file.h"
#include "console/profile.h"
#include "console/terminal.h"

namespace batpanel {

/// BATPANEL's console helpers: an idle limit the menu file can switch off,
/// no helper bar.
constexpr console::ConsoleProfile kConsoleProfile{
    .idleOps = true, .idleSwitch = true, .barText = false};

/// translateKey results for the cursor keys (a KEY line's exit code of one
/// of these values moves the highlight the same way).
constexpr int16_t kUp = 201, kLeft = 202, kRight = 203, kDown = 204;

/// The meaning of `key` (just read) for the menu: a digit itself, a letter
/// (upper-cased when `caseFolding` is 1), kUp/kDown/kRight/kLeft for
/// Esc or "^" followed by "[" and A/B/C/D, and for a control character
/// followed by scan code 72/80/77/75.  Reads the keys that follow Esc, "^"
/// and control characters from `term`.  0 for anything else.
int16_t translateKey(console::Terminal& term, int key, int16_t caseFolding);

/// The panel's state while it runs.
struct Panel {
  const MenuFile* menu = nullptr;
  int16_t current = 1;  // highlighted item, 1..menu->keyCount
  int16_t width = 0;    // bytes of the first picture line (w)
};

/// Draws the picture, the "□" mark and "[Q 鍵結束]" at the menu's place in
/// its normal pair, with the cursor hidden.  Text that would run past the
/// screen's right edge or bottom is not drawn.
void drawMenu(console::Terminal& term, Panel& panel);

/// Brings `next` into 1..keyCount, draws the `previous` item's label in the
/// normal pair and the new one's in the highlight pair, and writes the new
/// item's prompt on the prompt row.  Returns the new item number.
int16_t moveHighlight(console::Terminal& term, Panel& panel, int16_t previous, int16_t next);

/// The item (1..) whose label is drawn under the cell (col, row), among
/// those the highlight can reach; 0 for none.
int16_t itemUnderPointer(const MenuFile& m, int col, int row);

/// Takes the menu file's idle limit into the console state (TIME=0 turns
/// the limit off).
void applyIdleSetting(console::ConsoleState& state, const MenuFile& menu);

/// Draws the menu, highlights `startItem` (brought into range) and runs the
/// key loop; the mouse reports clicks there: a press on an item moves the
/// highlight to it, a press on the highlighted item chooses it (so does a
/// double click), a wheel notch moves one item.  Returns the exit code: the chosen item's KEY line code, 0 for
/// Q, an expired idle limit, or when no key can come any more.  Leaves the
/// cursor, as a block, at column 1 below the menu.
int16_t runMenu(console::Terminal& term, console::ConsoleState& state, const MenuFile& menu,
                int16_t startItem);

/// The example menu file of the help screens (Big5, lines end in "\n").
std::string_view exampleMenuText();

/// The two help screens, with a key wait between them and the BBS banner
/// at column 50 of row 24 on the second.
void showHelp(console::Terminal& term, console::ConsoleState& state);

/// The whole program after the terminal check: `args` are the command-line
/// arguments after the program name, file names as given; `localeBig5`
/// tells whether they are Big5 already (for showing a name in a message).
/// Returns the exit code; a fatal message has been shown and a key waited
/// for when it returns 1 for a menu that cannot be used.
int batpanelMain(console::Terminal& term, console::ConsoleState& state, int argCount,
                 const char* const* args, bool localeBig5);

}  // namespace batpanel
