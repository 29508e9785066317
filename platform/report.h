// The report stream: standard output, as Big5 bytes when redirected, shown
// as UTF-8 when standard output is itself a terminal (unless the terminal's
// locale is Big5).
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

class ReportOut {
 public:
  /// Writes to `f`; converts to UTF-8 when `f` is a terminal whose locale
  /// is not Big5.
  explicit ReportOut(std::FILE* f = stdout);
  /// Forces conversion on or off (tests).
  void setConvert(bool on) { convert_ = on; }
  /// Tells whether `f` counts as a terminal (tests).
  void setTerminal(bool on) { terminal_ = on; }
  /// Writes Big5 bytes in text mode: each "\n" becomes CR LF, as a DOS
  /// program's standard output gave it.  On a terminal every control byte
  /// but those of kReportControls shows as a blank; a redirected report
  /// keeps its bytes as they are.
  void write(std::string_view big5);
  void flush();
  /// Flushes and tells whether any write failed (a full disk, a closed
  /// stream): a report that did not reach its file is a failed run.
  bool failed();

 private:
  std::FILE* f_;
  bool terminal_;  // `f_` is a terminal: no control byte reaches it raw
  bool convert_;
  std::string carry_;  // a Big5 lead byte waiting for its trail
};

}  // namespace platform
