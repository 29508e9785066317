// The field input editor: the one-line editor editField, its character
// classes, the message bar and small text writers in the module's colours.
// Text is Big5 and lengths count bytes.
//
// The module's state lives in an EditorState owned by the program; what
// differs from one program to another comes in as an EditorProfile, data
// the program passes (where the bar starts, how a field pads, how a refused
// key sounds, when the idle limit restarts).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "console/idle.h"
#include "console/terminal.h"

namespace console {

/// What a program sets about the editor.
struct EditorProfile {
  int16_t msgBarLeft = 1;      // start place of the message bar
  int16_t msgBarRow = 1;
  int16_t msgBarWidth = 80;    // in cells
  char pad = ' ';              // fills the free cells of a field being edited
  bool emptyAsBlank = false;   // an empty value is edited as one blank
  bool twoToneRefusal = false; // a refused key: the two-tone beep, not two bells
  bool idleFromLastKey = false;  // every key restarts the idle limit
  bool inputModeSwitch = false;  // setInputMode keeps the letter asked for
};

// Colour pairs of the module.
constexpr int16_t kFormFg = 7, kFormBg = 1;        // light grey on blue
constexpr int16_t kHighlightFg = 15, kHighlightBg = 5;  // white on magenta
constexpr int16_t kEditFg = 15, kEditBg = 4;       // white on red

/// Most bytes a field holds (the working copy is 80 bytes with its zero).
constexpr int16_t kFieldMax = 79;

/// Module state, with the start values of the profile.
struct EditorState {
  explicit EditorState(const EditorProfile& p)
      : profile(p), msgBarLeft(p.msgBarLeft), msgBarRow(p.msgBarRow),
        msgBarWidth(p.msgBarWidth) {}

  EditorProfile profile;
  int16_t msgBarLeft;            // first column of the message bar
  int16_t msgBarRow;             // row of the message bar
  int16_t msgBarWidth;           // width of the message bar in cells
  IdleLimit idle;                // always on in this module
  char inputMode = 'N';          // last letter given to setInputMode
  int16_t inputModeCalls = 0;    // how many times setInputMode was asked
};

/// Writes `text` at the cursor in the current colours.
void writeText(Terminal& term, std::string_view text);
/// Moves the cursor to (column, row), then writeText.
void writeTextAt(Terminal& term, int16_t column, int16_t row, std::string_view text);

/// At (msgBarLeft, msgBarRow) msgBarWidth underscores in the form pair.
void msgBarClear(const EditorState& st, Terminal& term);
/// At the bar's start the text in the highlight pair, then underscores in
/// the same pair up to msgBarWidth cells; ends in the form pair.  A longer
/// text is cut at the bar's end.
void msgBarShow(const EditorState& st, Terminal& term, std::string_view text);
/// msgBarShow with `first` and `second` written one after the other.
void msgBarShow2(const EditorState& st, Terminal& term, std::string_view first,
                 std::string_view second);
/// The text in the highlight pair on msgBarRow at column
/// msgBarLeft + (msgBarWidth - length) / 2; the rest of the bar stays.  A
/// text longer than the bar starts at msgBarLeft, cut at the bar's end.
/// Ends in the form pair.
void msgBarCentre(const EditorState& st, Terminal& term, std::string_view text);

/// In the highlight pair `count` spaces from (column, row), then the text
/// from (column, row); ends in the form pair.
void boxTextAt(Terminal& term, int16_t column, int16_t row, int16_t count,
               std::string_view text);

/// The switch of the Chinese input mode ('A', 'C' or 'N'; others are
/// ignored).  A Linux terminal has no such request, so only the letter is
/// kept in the state; the calls stay at their moments.  Does nothing unless
/// the profile has inputModeSwitch.
void setInputMode(EditorState& st, Terminal& term, char letter);

/// True when byte `b` belongs to template character `t`'s class; `first`
/// is true at position 0 (where class "L" refuses a space).  Classes: '#'
/// digits; 'A' capitals; 'L' digits, punctuation and inner blanks; 'Q' the
/// yes/no answers "Yy1Nn0"; 'W' a word of a name (any byte but blanks,
/// control bytes and DEL, so Big5 and ASCII letters pass); any other
/// character every byte.
bool classAdmits(char t, unsigned char b, bool first);
/// True when an extended key of scan code `scan` is refused at a position
/// of class `t` before the editor takes it: class 'W' refuses every scan
/// code that is a control byte or a blank (0..32), which the editor would
/// otherwise read as Backspace, Enter or Esc.
bool classRefusesExtended(char t, int scan);

/// True when every byte of `text` passes the template character of its
/// position (the last template character for the bytes beyond the
/// template; an empty template admits everything).
bool fieldClassOk(std::string_view text, std::string_view templ);

/// How an edit ended (editField's result).
enum class EditResult : int16_t {
  Done = 0,                  // Enter (or a full field): the value is set
  Escape = kKeyEsc,          // Esc, or no key can come: the value is unchanged
  Idle = -1,                 // the idle limit ran out: the program must end
};

/// The field editField edits: its class template, its lengths in bytes
/// and its place.
struct FieldSpec {
  std::string_view templ;    // the class template for fieldClassOk
  int16_t minLen = 0;        // the least bytes a typed entry may have
  int16_t maxLen = 0;        // the most, and the field's width in cells
  bool required = false;     // an empty field is refused
  int16_t column = 1, row = 1;  // where the field starts on the screen
};

/// Edits `value` in the field `f`.  Returns Escape when the user left with
/// Esc (value unchanged), else Done with value set to the typed bytes, or
/// kept when Enter came before any typing.  maxLen is taken as at most
/// kFieldMax; with maxLen < 1 nothing is edited and Done is returned.  A
/// key read that finds no terminal ends the edit as Esc.  When more than
/// the idle limit's minutes pass without a key the edit stops at once with
/// Idle: value unchanged, the field left as it is on the screen; the
/// caller ends the program (exit code 1).
EditResult editField(EditorState& st, Terminal& term, std::string& value, const FieldSpec& f);

}  // namespace console
