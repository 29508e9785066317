// The terminal backend: the controlling terminal (/dev/tty) in raw mode,
// driven with ANSI/ECMA-48 sequences.  Big5 output is shown in the
// terminal's encoding, every Big5 character in exactly two cells.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "console/keydecode.h"
#include "console/terminal.h"

namespace console {

class RealTerminal : public Terminal {
 public:
  /// Opens /dev/tty.  Without one the terminal is not interactive: output is
  /// dropped and getKey returns -1 at once.
  RealTerminal();
  ~RealTerminal() override;

  /// False without a terminal, and once the terminal has hung up.
  bool interactive() const override { return fd_ >= 0 && !hungUp_; }
  void gotoXY(int col, int row) override;
  int whereX() const override { return col_; }
  int whereY() const override { return row_; }
  void setColor(int fg, int bg) override;
  int textColor() const override { return fg_; }
  int backColor() const override { return bg_; }
  void clearScreen() override;
  void clearEol() override;
  void setCursorShape(CursorShape s) override;
  CursorShape cursorShape() const override { return shape_; }
  void write(std::string_view big5) override;
  void flush() override;
  bool keyWaiting() override;
  bool waitInput(int ms) override;
  int getKey() override;
  int getKeyTimeout(int ms) override;
  void enableMouse(MouseReports reports) override;
  bool pollMouse(MouseEvent& ev) override;
  /// Draws every cell the program wrote anew (a full-screen program's rows
  /// cleared first).
  void repaint() override;
  platform::Clock& clock() override { return platform::realClock(); }
  platform::Speaker& speaker() override { return *speaker_; }

  /// Draws on the terminal's alternate screen (on) or returns to the normal
  /// one (off), as full-screen programs do; the normal screen is untouched.
  void setAlternateScreen(bool on);
  /// Asks the terminal where its cursor is and takes that as the position
  /// (for programs that write inline; the first write before any placing
  /// or clearing asks by itself).  On a taller terminal with the cursor
  /// below row 25, rows 1..25 are from then on the 25 rows ending at the
  /// cursor's row; a line feed on row 25 moves them down with the cursor
  /// while the terminal has rows below.  False when it does not answer.
  bool syncCursorPosition();
  /// Restores the terminal: mode, colours, cursor, mouse, screen.
  void restore();

  /// For a full-screen program: from now on, whenever the window is
  /// smaller than 80x25, the screen shows one centred line saying so
  /// ("視窗需要 80x25，目前 60x20") and no key reaches the program until
  /// the window is large enough again, when the screen is drawn anew; Esc
  /// there leaves the program as Ctrl-C does.  A window that is small
  /// already is waited for here, before the program draws anything.
  void requireFullWindow();
  /// The window's size in cells; false when it cannot be told.
  bool windowSize(int& cols, int& rows) const;

  /// How the terminal draws an East Asian ambiguous-width character, asked
  /// once: one is written at column 1 of the cursor's row, the cursor's
  /// place asked (a short wait for the answer), and the row blanked again.
  /// 2: two cells, 1: one, 0: no answer.  For a program on the alternate
  /// screen, before it draws.
  int probeAmbiguousCells();
  /// The terminal draws ambiguous-width characters in two cells: they get
  /// no filler cell on the screen.
  void setAmbiguousWide(bool on) { ambiguousWide_ = on; }

 private:
  void emit(std::string_view s);
  void dropPendingLead();
  void emitPos();
  // The terminal's cursor is at col_, row_ as out_ stands (placed there, or
  // moved there by the text just written): no placing there is needed.
  void cursorFollows();
  void emitColor();
  void putCell(std::string_view glyph, int cells);
  void newline();
  /// keys_.fill from the terminal; Closed for good once it hung up.  After
  /// a stop and continue, draws the screen anew first.
  ReadStatus fillKeys(int timeoutMs);
  /// Notes what a cell shows, for drawing the screen anew.
  void remember(int col, int row, std::string_view glyph, int cells);
  void rememberBlanks(int row, int fromCol);  // clear to the end of `row`
  void scrollShadow();                        // rows 1..25 one up
  /// Draws every cell known anew, then the cursor and the mouse mode.
  void redraw();
  /// After a change of the window's size: the size message and its wait
  /// while the window is too small, then the screen anew.
  void windowChanged();
  /// The centred line that asks for a larger window of `cols` x `rows`.
  void showSizeMessage(int cols, int rows);
  /// The bytes that switch on the mouse reports of mouse_.
  std::string_view mouseOnBytes() const;
  /// Reads the terminal's answer to a cursor-position request (ESC [ row ;
  /// col R), in up to `tries` waits of `waitMs`; what else came meanwhile
  /// is kept as keys.  False when no answer came.
  bool readCursorReport(int tries, int waitMs, int& row, int& col);

  // The terminal's input as a KeyDecoder reads it.
  struct TtyBytes final : ByteSource {
    int fd = -1;
    int wakeFd = -1;  // readable when a signal cut the wait short
    ReadStatus read(std::string& to, int timeoutMs) override;
  };

  int fd_ = -1;
  bool utf8_ = true;
  int col_ = 1, row_ = 1;
  int originRow_ = 0;    // terminal rows above row 1 (set by syncCursorPosition)
  bool inline_ = false;  // the position came from the terminal
  bool posKnown_ = false;  // placed, cleared or asked: col_ and row_ are true
  int terminalRows() const;  // the terminal's height, kRows when unknown
  int fg_ = 7, bg_ = 0;
  int shownFg_ = -1, shownBg_ = -1;
  CursorShape shape_ = CursorShape::Normal;
  bool alt_ = false;
  MouseReports mouse_ = MouseReports::Off;
  bool fullWindow_ = false;     // a full-screen program: the window must hold 80x25
  bool ambiguousWide_ = false;  // ambiguous-width glyphs take two cells by themselves
  int pendingLead_ = -1, leadCol_ = 0, leadRow_ = 0;
  std::string out_;
  // When out_ is posEnd_ bytes long, the terminal's cursor is at posRow_,
  // posCol_ (its own rows): placed there, or moved there by a glyph whose
  // width every terminal agrees on.
  size_t posEnd_ = std::string::npos;
  int posRow_ = 0, posCol_ = 0;
  TtyBytes tty_;
  KeyDecoder keys_{true};  // set for the terminal's character set on opening
  bool hungUp_ = false;    // the terminal hung up: no key can come any more
  // What the program drew in each cell (the shell's cells it never drew
  // are Unknown), so the screen can be drawn anew after a stop.
  struct ShadowCell {
    // Covered: a wide glyph's right half; Cleared: blanked by a clear.
    enum State : int8_t { Unknown, Glyph, Covered, Cleared };
    std::string glyph;
    int8_t fg = 7, bg = 0;
    State state = Unknown;
  };
  ShadowCell shadow_[kRows][kCols];
  std::unique_ptr<platform::RealSpeaker> speaker_;
};

/// The UTF-8 that shows code point `cp` of a Big5 character in exactly two
/// cells: the glyph alone when the terminal draws it wide, otherwise the
/// glyph and a filler (a line's continuation for box drawing, else a blank).
std::string twoCellGlyph(uint32_t cp);

/// The process's terminal (created on first use).
RealTerminal& realTerminal();

/// Whether the user's terminal draws ambiguous-width characters in two
/// cells, by the AMBIGUOUS setting: narrow no, wide yes; auto asks `term`
/// (probeAmbiguousCells) when `ask` is true, else no.  The answer is given
/// to `term` as well (setAmbiguousWide).
bool settleAmbiguousWidth(RealTerminal& term, bool ask);

}  // namespace console
