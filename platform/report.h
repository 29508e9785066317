// The report stream: standard output, as Big5 bytes when redirected, shown
// as UTF-8 when standard output is itself a terminal (unless the terminal's
// locale is Big5).  The message stream: standard error, always in the
// locale's character set, and the programs' messages on it.
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

/// `s` with each control byte (0x00..0x1F and DEL) as a blank, except the
/// bytes of `keep`: what a terminal shows of text that must not steer it
/// (a chart word or a script's text holding an escape sequence).
std::string blankControls(std::string_view s, std::string_view keep = {});

/// The control bytes a report shown on a terminal keeps: line end, carriage
/// return, form feed and tab.
inline constexpr std::string_view kReportControls = "\n\r\f\t";

/// The escape sequence that sets text colour `fg` and background `bg`
/// (the console's colour numbers 0..15: 0 black, 1 blue, 3 cyan, 15
/// bright white ..) on an ANSI terminal.
std::string ansiColors(int fg, int bg);

/// The escape sequence that gives an ANSI terminal its own colours again.
inline constexpr std::string_view kAnsiColorReset = "\x1b[0m";

class ReportOut {
 public:
  /// Writes to `f`; converts to UTF-8 when `f` is a terminal whose locale
  /// is not Big5.
  explicit ReportOut(std::FILE* f = stdout);
  /// A stream for messages and traces (standard error): converts to UTF-8
  /// whenever the locale is not Big5, a terminal or not, so that what a
  /// user reads in a log or a pipe is in the user's character set.
  static ReportOut inLocale(std::FILE* f);
  /// Forces conversion on or off (tests).
  void setConvert(bool on) { convert_ = on; }
  /// Tells whether `f` counts as a terminal (tests); colour codes follow.
  void setTerminal(bool on) { terminal_ = colors_ = on; }
  /// The terminal draws East Asian ambiguous-width characters (box
  /// drawing, ○, ※) in two cells: those get no filler cell when converted.
  void setAmbiguousWide(bool on) { ambiguousWide_ = on; }
  /// Writes Big5 bytes in text mode: each "\n" becomes CR LF, as a DOS
  /// program's standard output gave it.  On a terminal every control byte
  /// but those of kReportControls shows as a blank, and a Big5 lead byte
  /// without its trail as a mark; a redirected report keeps its bytes as
  /// they are.
  void write(std::string_view big5);
  void flush();
  /// On a terminal, the colours (0..15) of the text that follows; nothing
  /// when redirected, so that a file keeps the bytes of the text alone,
  /// and nothing on a terminal that cannot place its cursor (TERM=dumb).
  /// Between whole lines only.
  void setColors(int fg, int bg);
  /// On a terminal, the terminal's own colours again; nothing when
  /// redirected.
  void resetColors();
  /// Flushes and tells whether any write failed (a full disk, a closed
  /// stream): a report that did not reach its file is a failed run.
  bool failed();

 private:
  std::FILE* f_;
  bool terminal_;  // `f_` is a terminal: no control byte reaches it raw
  bool colors_;    // colour codes reach it (a terminal that is not dumb)
  bool convert_;
  bool ambiguousWide_ = false;
  std::string carry_;  // a Big5 lead byte waiting for its trail
  std::string big5Whole(std::string_view s);
};

/// The Big5 `text` as a message of `program`: every line of it begins with
/// "<program>: ", and it ends in a line end ("\n").  Empty lines are left
/// out.
std::string programMessage(std::string_view program, std::string_view big5);

/// Writes programMessage(program, big5) on standard error in the locale's
/// character set (Big5 under a Big5 locale, else UTF-8), with LF line ends,
/// and flushes it.  For a message written when the program has no
/// terminal, or before it has opened one.
void errorMessage(std::string_view program, std::string_view big5);

}  // namespace platform
