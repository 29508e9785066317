// The text console: an 80x25 screen of cells, colours, cursor and keys.
// Columns and rows count from 1.  Text is Big5; a Big5 character takes two
// bytes and two cells.  Keys come as DOS codes: an extended key is 0
// followed by its scan code (kScanUp and the others below), Enter is 13,
// Backspace 8, Esc 27, and a typed Chinese character arrives as its two
// Big5 bytes.
#pragma once
#include <string_view>

#include "platform/clock.h"
#include "platform/speaker.h"

namespace console {

constexpr int kCols = 80;
constexpr int kRows = 25;

/// Scan codes of the extended keys: the byte after the 0.
constexpr int kScanUp = 72, kScanDown = 80, kScanLeft = 75, kScanRight = 77;
constexpr int kScanHome = 71, kScanEnd = 79, kScanPgUp = 73, kScanPgDn = 81;
constexpr int kScanIns = 82, kScanDel = 83;
constexpr int kScanCentre = 76;  // the keypad's 5
constexpr int kScanF1 = 59;      // F1..F10 are kScanF1..kScanF1 + 9

/// Codes of the plain keys the programs name.
constexpr int kKeyBackspace = 8, kKeyEnter = 13, kKeyEsc = 27;

enum class CursorShape { Hidden, Normal, Block };

/// A mouse report: position (1-based cells) and buttons after the event.
struct MouseEvent {
  int col = 0, row = 0;
  bool left = false, right = false;  // button held down
  bool press = false;                // a button went down (else up or move)
  int button = -1;                   // 0 left, 2 right, -1 motion or wheel
  int wheel = 0;                     // a wheel notch: -1 up, +1 down
};

/// Which mouse reports the terminal sends: none, button presses, releases
/// and wheel notches, or those and every move of the pointer.
enum class MouseReports { Off, Clicks, Motion };

class Terminal {
 public:
  virtual ~Terminal() = default;

  /// False when there is no terminal: output is dropped and no key comes.
  virtual bool interactive() const = 0;

  virtual void gotoXY(int col, int row) = 0;
  virtual int whereX() const = 0;
  virtual int whereY() const = 0;
  /// Sets the text and background colours (0..15) used by later writes.
  virtual void setColor(int fg, int bg) = 0;
  virtual int textColor() const = 0;
  virtual int backColor() const = 0;
  /// Fills the screen with blanks in the current background; cursor to 1,1.
  virtual void clearScreen() = 0;
  /// Blanks from the cursor to the end of its row; the cursor stays.
  virtual void clearEol() = 0;
  virtual void setCursorShape(CursorShape s) = 0;
  virtual CursorShape cursorShape() const = 0;

  /// Writes Big5 bytes at the cursor in the current colours.  '\n' moves one
  /// row down (same column), '\r' to column 1, '\b' one column left without
  /// erasing, '\a' rings the bell.  Text wraps at column 80 and scrolls at
  /// row 25.
  virtual void write(std::string_view big5) = 0;
  /// Makes everything written so far visible.
  virtual void flush() = 0;

  /// True when a key (or a byte of one) is ready, and when no key can
  /// ever come because the terminal hung up (getKey then gives -1 at once).
  /// Does not wait: a key that comes after a pause is not waiting yet.
  virtual bool keyWaiting() = 0;
  /// Waits up to `ms` (-1: without limit) for a key byte or a mouse report,
  /// in one wait that costs nothing while nothing comes.  True when one is
  /// held, or when no key can ever come; false when the time ran out (or
  /// the wait was cut short, as by a change of the window's size).
  virtual bool waitInput(int ms) = 0;
  /// Waits for and returns the next key code byte (0..255).  Returns -1 when
  /// no key can ever come (no terminal, or a test's keys ran out).
  virtual int getKey() = 0;
  /// Waits up to `ms` for a key byte; -1 when none came.
  virtual int getKeyTimeout(int ms) = 0;

  /// Chooses which mouse reports come (no-op where there is none).
  virtual void enableMouse(MouseReports reports) = 0;
  /// Takes the next mouse report; false when none is waiting.
  virtual bool pollMouse(MouseEvent& ev) = 0;

  /// Draws the whole screen anew from the cells written so far (the user
  /// asked, as with Ctrl-L, or the window may have been drawn over).
  virtual void repaint() = 0;

  virtual platform::Clock& clock() = 0;
  virtual platform::Speaker& speaker() = 0;
};

}  // namespace console
