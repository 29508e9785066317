// Test helpers for the BIRTHIN tests: the keys that type a birth into the
// entry form.
#pragma once
#include <string>

namespace birthin_testing {

/// A birth as typed into the form.
struct Birth {
  int sex;      // 1 男, 2 女
  char kind;    // '1' 國曆, '2' 農曆, '3' 西元
  bool leap;    // lunar leap month
  int year, month, day, hour;
};

/// The keys that choose the sex, the calendar and the leap month of `b`,
/// run the date fields from the year (Z) and accept the form (~).
inline std::string keysFor(const Birth& b) {
  std::string k = b.sex == 1 ? "q" : "w";
  k += b.kind == '1' ? "a" : b.kind == '2' ? "s" : "d";
  if (b.leap) k += "f";
  // A full field moves on; fewer digits need Enter.  The ROC year takes
  // three, the western year four, the others two.
  auto field = [](int v, size_t digits = 2) {
    std::string s = std::to_string(v);
    return s.size() < digits ? s + "\r" : s;
  };
  k += "z";
  k += field(b.year, b.kind == '3' ? 4 : 3);
  k += field(b.month) + field(b.day) + field(b.hour) + "~";
  return k;
}

}  // namespace birthin_testing
