// The report stream: standard output, as Big5 bytes when redirected, shown
// as UTF-8 when standard output is itself a terminal (unless the terminal's
// locale is Big5).
#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

class ReportOut {
 public:
  /// Writes to `f`; converts to UTF-8 when `f` is a terminal whose locale
  /// is not Big5.
  explicit ReportOut(std::FILE* f = stdout);
  /// Forces conversion on or off (tests).
  void setConvert(bool on) { convert_ = on; }
  /// Writes Big5 bytes in text mode: each "\n" becomes CR LF, as a DOS
  /// program's standard output gave it.
  void write(std::string_view big5);
  void flush();
  /// Flushes and tells whether any write failed (a full disk, a closed
  /// stream): a report that did not reach its file is a failed run.
  bool failed();

 private:
  std::FILE* f_;
  bool convert_;
  std::string carry_;  // a Big5 lead byte waiting for its trail
};

}  // namespace platform
