#include "platform/report.h"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>

#include "platform/big5.h"

namespace platform {

namespace {

// True when the user's locale (LANG, LC_ALL, LC_CTYPE) names a Big5
// character set; the process's own locale is left as it was.
bool userLocaleIsBig5() {
  const char* was = std::setlocale(LC_CTYPE, nullptr);
  std::string saved = was ? was : "C";
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  bool big5 = cs && (std::strstr(cs, "BIG5") || std::strstr(cs, "Big5") ||
                     std::strstr(cs, "big5"));
  std::setlocale(LC_CTYPE, saved.c_str());
  return big5;
}

}  // namespace

// A terminal shows the report in its own encoding: UTF-8, unless its locale
// is Big5, when the bytes pass as they are.
ReportOut::ReportOut(std::FILE* f)
    : f_(f), convert_(::isatty(fileno(f)) == 1 && !userLocaleIsBig5()) {}

void ReportOut::write(std::string_view s) {
  if (!convert_) {
    std::string out = "";
    out.reserve(s.size() + 8);
    for (char c : s) {
      if (c == '\n') out += '\r';
      out += c;
    }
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
  std::string u = big5::toUtf8(std::string_view(in).substr(0, end));
  std::string out;
  out.reserve(u.size());
  for (char c : u) {
    if (c == '\n') out += '\r';
    out += c;
  }
  std::fwrite(out.data(), 1, out.size(), f_);
}

void ReportOut::flush() {
  if (!carry_.empty()) {
    std::string u = big5::toUtf8(carry_);
    std::fwrite(u.data(), 1, u.size(), f_);
    carry_.clear();
  }
  std::fflush(f_);
}

}  // namespace platform
