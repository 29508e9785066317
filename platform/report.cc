#include "platform/report.h"

#include <unistd.h>

#include <string>

#include "platform/big5.h"
#include "platform/terminfo.h"
#include "platform/textfile.h"

namespace platform {

// A terminal shows the report in its own encoding: UTF-8, unless its locale
// is Big5, when the bytes pass as they are.  Every Big5 character keeps its
// two cells there, so boxes drawn with box characters stay square.
ReportOut::ReportOut(std::FILE* f)
    : f_(f),
      terminal_(::isatty(fileno(f)) == 1),
      colors_(terminal_ && terminalPlacesCursor()),
      convert_(terminal_ && !big5::localeIsBig5()) {}

std::string blankControls(std::string_view s, std::string_view keep) {
  std::string out(s);
  // Byte by byte: no byte of a Big5 pair is below 0x40 or DEL.
  for (char& c : out) {
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 0x20 || u == 0x7F) && keep.find(c) == std::string_view::npos) c = ' ';
  }
  return out;
}

ReportOut ReportOut::inLocale(std::FILE* f) {
  ReportOut out(f);
  out.convert_ = !big5::localeIsBig5();
  return out;
}

void ReportOut::write(std::string_view text) {
  std::string shown;
  std::string_view s = text;
  if (terminal_) {
    shown = blankControls(text, kReportControls);
    s = shown;
  }
  if (!convert_) {
    std::string out = toDosText(terminal_ ? big5Whole(s) : std::string(s));
    std::fwrite(out.data(), 1, out.size(), f_);
    return;
  }
  std::string in = carry_;
  in.append(s);
  carry_.clear();
  // Keep a trailing lead byte for the next write so a pair is not split.
  size_t i = 0, end = in.size();
  while (i < end) {
    unsigned char c = in[i];
    if (big5::isLead(c)) {
      if (i + 1 == end) { carry_ = in.substr(i); end = i; break; }
      i += 2;
    } else {
      ++i;
    }
  }
  std::string out = toDosText(big5::toUtf8TwoCells(std::string_view(in).substr(0, end), ambiguousWide_));
  std::fwrite(out.data(), 1, out.size(), f_);
}

// For a terminal that shows Big5 itself: the pairs as they are, a lead
// byte without its trail as "?" (as the console shows it), so that no lone
// byte of 0x81..0x9F reaches it, where an 8-bit terminal takes it for a
// control (CSI, OSC).  A lead byte at the end waits in carry_ for its trail.
std::string ReportOut::big5Whole(std::string_view s) {
  std::string in = carry_;
  in.append(s);
  carry_.clear();
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const unsigned char c = in[i];
    if (!big5::isLead(c)) {
      out += char(c);
    } else if (i + 1 == in.size()) {
      carry_ = in.substr(i);
    } else if (big5::isTrail(static_cast<unsigned char>(in[i + 1]))) {
      out += in[i];
      out += in[++i];
    } else {
      out += '?';
    }
  }
  return out;
}

void ReportOut::flush() {
  if (!carry_.empty()) {
    // A lead byte whose trail never came.
    std::string u = convert_ ? big5::toUtf8(carry_) : std::string("?");
    std::fwrite(u.data(), 1, u.size(), f_);
    carry_.clear();
  }
  std::fflush(f_);
}

namespace {
// The console's colour number (0..7, and 8..15 their bright forms) to the
// ANSI colour index.
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

std::string ansiColors(int fg, int bg) {
  const int f = fg & 15, b = bg & 15;
  std::string s = "\x1b[0;";
  s += std::to_string(f < 8 ? 30 + kAnsi[f] : 90 + kAnsi[f - 8]);
  s += ";";
  s += std::to_string(b < 8 ? 40 + kAnsi[b] : 100 + kAnsi[b - 8]);
  s += "m";
  return s;
}

void ReportOut::setColors(int fg, int bg) {
  if (!colors_) return;
  const std::string s = ansiColors(fg, bg);
  std::fwrite(s.data(), 1, s.size(), f_);
}

void ReportOut::resetColors() {
  if (!colors_) return;
  std::fwrite(kAnsiColorReset.data(), 1, kAnsiColorReset.size(), f_);
}

bool ReportOut::failed() {
  flush();
  return std::ferror(f_) != 0;
}

std::string programMessage(std::string_view program, std::string_view big5) {
  std::string out;
  while (!big5.empty()) {
    size_t end = big5.find('\n');
    std::string_view line = big5.substr(0, end);
    big5.remove_prefix(end == std::string_view::npos ? big5.size() : end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    out.append(program);
    out += ": ";
    out.append(line);
    out += '\n';
  }
  return out;
}

void errorMessage(std::string_view program, std::string_view big5) {
  std::string text = programMessage(program, big5);
  if (!big5::localeIsBig5()) text = big5::toUtf8(text);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
