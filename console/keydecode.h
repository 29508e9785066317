// Terminal byte sequences to DOS key codes.  The table is data: each entry
// is a sequence and the scan code it stands for.
#pragma once
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "console/terminal.h"

namespace console {

enum class KeyMatch { None, Prefix, Whole };

/// Looks `seq` (which starts with ESC) up in the key table.  Whole: `scan`
/// gets the extended scan code.  Prefix: `seq` starts a longer entry.
KeyMatch matchKeySequence(std::string_view seq, int& scan);

/// Length of the whole CSI ("ESC [ parameters final byte", also the Linux
/// console's "ESC [ [ x") or SS3 ("ESC O x") sequence at the start of `seq`;
/// 0 when `seq` does not start with a whole one.
size_t controlSequenceLength(std::string_view seq);

/// Parses an xterm SGR mouse report "ESC [ < b ; x ; y M|m" (a wheel notch
/// is button 64 up, 65 down).  Returns the report's length when `seq` holds
/// a whole one, 0 when it could still grow into one, -1 when it is not one.
int parseSgrMouse(std::string_view seq, MouseEvent& ev);

/// Parses the older mouse report "ESC [ M b x y" (three bytes, each 32
/// more than its value), which a terminal sends when it has no SGR form.
/// Returns 6 when `seq` holds a whole one, 0 when it could still grow into
/// one, -1 when it is not one.
int parseX10Mouse(std::string_view seq, MouseEvent& ev);

/// The form feed (Ctrl-L): no key, the user asks for the screen anew.
constexpr int kRepaintByte = 0x0C;

enum class ReadStatus { Data, Timeout, Closed };

/// Where a KeyDecoder's bytes come from: the terminal, or a test's script.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  /// Waits up to `timeoutMs` (-1: without limit) for input and appends what
  /// is there to `to`.  Data when bytes came; Timeout when none came in time
  /// (or a signal cut the wait short); Closed when none can ever come.
  virtual ReadStatus read(std::string& to, int timeoutMs) = 0;
};

/// How long the rest of a key is waited for once its start has come (after
/// ESC, inside a CSI or SS3 sequence, after a lead byte).  A terminal sends
/// a key's bytes together; only a line that splits them makes this wait.
constexpr int kSequenceWaitMs = 30;

/// Raw terminal input to key bytes in DOS codes (see terminal.h) and mouse
/// reports.  A key whose bytes are all there is given at once; only a key
/// that can still go on waits, and only kSequenceWaitMs, for its rest.
class KeyDecoder {
 public:
  /// `utf8`: the terminal sends UTF-8 (else Big5 bytes, passed through).
  explicit KeyDecoder(bool utf8) : utf8_(utf8) {}

  /// Adds raw bytes read elsewhere (the rest of a cursor-position reply).
  void feed(std::string_view bytes) { in_.append(bytes); }
  /// Reads from `src` until at least one key byte or mouse report is
  /// decoded, waiting up to `timeoutMs` for the first input (-1: without
  /// limit).  Returns at once when a key byte is already held.  Data when
  /// something came, else what the last read said.
  ReadStatus fill(ByteSource& src, int timeoutMs);

  bool hasKey() const { return !keys_.empty(); }
  bool hasMouse() const { return !mouse_.empty(); }
  /// True once after a Ctrl-L came (it is no key of its own).
  bool takeRepaint() {
    bool r = repaint_;
    repaint_ = false;
    return r;
  }
  /// Drops every key and mouse report held (typed while no program could
  /// read them).
  void discard() {
    keys_.clear();
    mouse_.clear();
  }
  /// The next key byte (0..255); -1 when none is held.
  int takeKey();
  /// Takes the next mouse report; false when none is held.
  bool takeMouse(MouseEvent& ev);

 private:
  /// Decodes the raw bytes held.  Unless `final`, stops before a key that
  /// can still go on; `final` takes such a start as what it is so far.
  void decode(bool final);
  /// Decodes the key that starts in_ (an ESC); how many bytes it took, 0
  /// when it can still go on and `final` is not set.
  size_t decodeEscape(bool final);

  bool utf8_;
  std::string in_;                 // raw bytes not yet decoded
  std::deque<int> keys_;           // decoded key bytes
  std::deque<MouseEvent> mouse_;   // decoded mouse reports
  bool repaint_ = false;           // a Ctrl-L came
};

}  // namespace console
