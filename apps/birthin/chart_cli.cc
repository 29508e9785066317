/*
 * Makes a chart from command-line options instead of the form, and lists the places that match a
 * name. For a chart, the settings fill the birth input first and the options then override them;
 * checks that involve several options wait until the loop has ended, since options come in any
 * order. The input is next turned into dates in both calendars, then into an instant where one is
 * needed, and then into the record. Chart files are touched only after those steps succeed, so a
 * refused command leaves them as they were. Failures give a message and exit code 1.
 */
#include "apps/birthin/chart_cli.h"

#include <cstdio>
#include <cstring>

#include "apps/birthin/birthin.h"
#include "apps/birthin/chart.h"
#include "apps/birthin/notices.h"
#include "calendar/birth.h"
#include "calendar/convert.h"
#include "calendar/gazetteer.h"
#include "console/text_fit.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace birthin {
namespace {

using big5::lit;

constexpr int kFirstYear = calendar::kFirstTableGregorian + 1;  // 1913, as the form
constexpr int kLastYear = calendar::kLastCalendarGregorian;     // 2100

// "--date" and a Big5 text: "選項 --date: ..."
std::string optionMessage(std::string_view option, std::string_view what) {
  std::string s(lit<"選項 ">);
  s += option;
  s += ": ";
  s += what;
  return s;
}

// Digits of `text` as a number; false unless all digits (1..4 of them).
bool number(std::string_view text, int& out) {
  if (text.empty() || text.size() > 4) return false;
  // Written before the digits are checked, so a false return can leave a partial value: "1x"
  // leaves 1. Callers must not use it then.
  out = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');  // [0, 9999]
  }
  return true;
}

// YYYY-MM-DD.
bool dateOf(std::string_view text, int& y, int& m, int& d) {
  const size_t a = text.find('-'), b = text.find('-', a == std::string_view::npos ? a : a + 1);
  if (a == std::string_view::npos || b == std::string_view::npos) return false;
  // For "2001-02-03", a is 4 and b is 7, so the parts are 4, 2 and 2 characters. The year needs
  // four digits, but "2001-2-3" passes too. A third '-' stays in the day part, where number()
  // refuses it.
  return number(text.substr(0, a), y) && number(text.substr(a + 1, b - a - 1), m) &&
         number(text.substr(b + 1), d) && a == 4;
}

// The text of argument `arg` in UTF-8, from the locale's character set.
std::string utf8Of(std::string_view arg, bool localeBig5) {
  return localeBig5 ? big5::toUtf8(arg) : std::string(arg);
}

// A name's part: one word of the chart files (no blanks or control bytes)
// of at most `bytes` Big5 bytes, whole characters.
bool namePart(std::string_view big5Text, size_t bytes) {
  if (big5Text.empty() || big5Text.size() > bytes) return false;
  for (size_t i = 0; i < big5Text.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(big5Text[i]);
    if (b <= ' ' || b == 0x7F) return false;
    // Lead and trail are stepped over as a pair. A trail byte can have the value of a lead, so
    // checking it alone would put the rest of the walk out of step. A lead at the end is a cut
    // character.
    if (big5::isLead(b)) {
      if (i + 1 >= big5Text.size() || !big5::isTrail(static_cast<unsigned char>(big5Text[i + 1])))
        return false;
      ++i;
    }
  }
  return true;
}

// Splits a name into surname and given name: at a blank, else after the
// first character.
bool splitName(const std::string& big5Name, std::string& surname, std::string& given) {
  // A blank cannot be a Big5 trail byte, so this search does not hit inside a character. Without a
  // blank, a name of three characters (6 bytes) splits into 2 and 4 bytes, so a surname of two
  // characters needs the blank. A second blank stays in the given name and is refused.
  const size_t blank = big5Name.find(' ');
  if (blank != std::string::npos) {
    surname = big5Name.substr(0, blank);
    given = big5Name.substr(blank + 1);
  } else {
    const size_t first =
        !big5Name.empty() && big5::isLead(static_cast<unsigned char>(big5Name[0])) ? 2 : 1;
    surname = big5Name.substr(0, first);
    given = big5Name.size() > first ? big5Name.substr(first) : std::string();
  }
  return namePart(surname, 4) && namePart(given, 10);
}

// The place of `utf8` for the birth `out`, or the option's message.  A
// name of several places takes the first (the most important); `notes`
// says so.
bool takePlace(std::string_view option, std::string_view utf8, calendar::BirthInput& out,
               std::string& error, std::string& notes) {
  const PlaceFound f = findBirthPlace(utf8);
  switch (f.kind) {
    case PlaceFound::None:
      // An empty value takes away a place set earlier, so an empty --place overrides the PLACE
      // setting.
      out.place.reset();
      return true;
    case PlaceFound::NotFound:
      error = optionMessage(option, std::string(lit<"查無此地 ">) + big5::fromUtf8(utf8));
      return false;
    case PlaceFound::BadCoordinates:
      error = optionMessage(option, f.problem);
      return false;
    case PlaceFound::Found:
      break;
  }
  out.place = f.places.front();
  if (f.places.size() > 1) {
    const std::string name(
        console::fitBig5(platform::blankControls(big5::fromUtf8(utf8)), 20));
    notes = big5::format(lit<"※%s 有 %d 處同名, 取第一處 (birthin --place-find 列出全部)\n">.data(),
                         name.c_str(), int(f.places.size()));
  } else {
    // The PLACE setting may have left a note about several matches, which must not remain once an
    // option names another place.
    notes.clear();
  }
  return true;
}

}  // namespace

bool isScriptCommand(int argc, const char* const* argv) {
  return argc > 1 && argv[1] &&
         (std::strcmp(argv[1], "--chart") == 0 || std::strcmp(argv[1], "--place-find") == 0);
}

bool parseChartOptions(int argc, const char* const* argv, const BirthDefaults& defaults,
                       bool localeBig5, calendar::BirthInput& out, std::string& error,
                       std::string& notes) {
  out = calendar::BirthInput{};
  out.basis = defaults.basis;
  out.zi = defaults.zi;
  notes.clear();
  // Looked up before the loop so that a later --place replaces the result. The defaults hold only
  // the text, and an error here is reported under the settings key and not an option.
  if (!defaults.placeText.empty() && !takePlace("PLACE", defaults.placeText, out, error, notes))
    return false;
  bool sex = false, date = false, time = false, leap = false, lunar = false;
  int y = 0, mo = 0, d = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string_view opt = argv[i] ? argv[i] : "";
    if (opt == "--leap") {
      leap = true;
      continue;
    }
    const bool takesValue = opt == "--sex" || opt == "--name" || opt == "--date" ||
                            opt == "--lunar" || opt == "--time" || opt == "--place" ||
                            opt == "--basis" || opt == "--zi";
    if (!takesValue) {
      error = std::string(lit<"不明的選項 ">) + big5::fromLocale(opt, localeBig5);
      return false;
    }
    if (i + 1 >= argc || !argv[i + 1]) {
      error = optionMessage(opt, lit<"缺少值">);
      return false;
    }
    // The next argument is taken as the value whatever it looks like: after --name, "--leap" is a
    // name and not the option.
    const std::string_view value = argv[++i];
    const std::string utf8 = utf8Of(value, localeBig5);
    if (opt == "--sex") {
      if (utf8 == "男" || utf8 == "M" || utf8 == "m") {
        out.sex = calendar::Sex::Male;
      } else if (utf8 == "女" || utf8 == "F" || utf8 == "f") {
        out.sex = calendar::Sex::Female;
      } else {
        error = optionMessage(opt, lit<"須為 男、女、M 或 F">);
        return false;
      }
      sex = true;
    } else if (opt == "--name") {
      if (!splitName(big5::fromUtf8(utf8), out.surname, out.givenName)) {
        error = optionMessage(opt, lit<"姓至多 2 字, 名至多 5 字, 不含空白 (姓與名之間可空一格)">);
        return false;
      }
    } else if (opt == "--date" || opt == "--lunar") {
      // Both options fill the same y, mo and d, so the last one given decides the date and its
      // calendar.
      lunar = opt == "--lunar";
      if (!dateOf(value, y, mo, d) || y < kFirstYear || y > kLastYear || mo < 1 || mo > 12 ||
          d < 1 || d > 31) {
        error = optionMessage(opt, big5::format(lit<"須為 YYYY-MM-DD, 年份 %d 到 %d">.data(),
                                                kFirstYear, kLastYear));
        return false;
      }
      date = true;
    } else if (opt == "--time") {
      const size_t colon = value.find(':');
      int h = 0, m = calendar::kNoMinute;
      // An hour has one or two digits, but minutes need exactly two: "7:05" has size 4 and its
      // colon at 1, and 4 - 1 = 3 passes, while "7:5" gives 2 and fails. Without a colon, m stays
      // kNoMinute, which keeps an hour-only birth apart from minute 0.
      const bool ok = colon == std::string_view::npos
                          ? number(value, h) && value.size() <= 2
                          : number(value.substr(0, colon), h) && colon <= 2 &&
                                number(value.substr(colon + 1), m) && value.size() - colon == 3;
      if (!ok || h > 23 || m > 59) {
        error = optionMessage(opt, lit<"須為 HH 或 HH:MM (00:00 到 23:59)">);
        return false;
      }
      out.hour = static_cast<int16_t>(h);
      out.minute = static_cast<int16_t>(m);
      time = true;
    } else if (opt == "--place") {
      if (!takePlace(opt, utf8, out, error, notes)) return false;
    } else if (opt == "--basis") {
      if (!basisOfWord(value, out.basis)) {
        error = optionMessage(opt, lit<"須為 standard、mean 或 true">);
        return false;
      }
    } else if (opt == "--zi") {
      if (!ziOfWord(value, out.zi)) {
        error = optionMessage(opt, lit<"須為 date 或 next">);
        return false;
      }
    }
  }
  if (!sex || !date || !time) {
    error = optionMessage(!sex ? "--sex" : !date ? "--date" : "--time", lit<"缺少此選項">);
    return false;
  }
  // Tested after the loop because --leap may stand before --lunar.
  if (leap && !lunar) {
    error = optionMessage("--leap", lit<"只用於 --lunar">);
    return false;
  }
  out.calendarKind = lunar ? calendar::CalendarKind::Lunar : calendar::CalendarKind::Western;
  // A lunar year is typed in western numbering but stored as an ROC year, so 2001 becomes 90; a
  // western date keeps 2001.
  out.year = static_cast<int16_t>(lunar ? y - calendar::kRocOffset : y);
  out.month = static_cast<int16_t>(mo);
  out.day = static_cast<int16_t>(d);
  out.leapMonth = leap ? 1 : 0;
  const std::string_view dateOption = lunar ? "--lunar" : "--date";
  // The loop allowed days up to 31 in any month, so 2001-02-29 is stopped here, as 29 > 28. A
  // lunar day is left to the conversion in birthDatesOf.
  if (!lunar && d > calendar::month_days(out.year, out.month)) {
    error = optionMessage(dateOption, lit<"沒有這一天">);
    return false;
  }
  return true;
}

int runChartCommand(int argc, const char* const* argv, const std::string& dir,
                    platform::ReportOut& report) {
  const BirthDefaults defaults = birthDefaults();
  // Complaints about settings are shown but do not stop the run, which goes on with the defaults.
  for (const std::string& c : defaults.complaints) platform::errorMessage("birthin", c);
  calendar::BirthInput in;
  std::string error, notes;
  auto fail = [](std::string_view message) {
    platform::errorMessage("birthin", message);
    return 1;
  };
  if (!parseChartOptions(argc, argv, defaults, big5::localeIsBig5(), in, error, notes))
    return fail(error);
  const std::string_view dateOption =
      in.calendarKind == calendar::CalendarKind::Lunar ? "--lunar" : "--date";
  calendar::RocDate solar;
  calendar::LunarDate lunar;
  if (!calendar::birthDatesOf(in, solar, lunar))
    return fail(optionMessage(dateOption, lit<"無法換算國曆 (沒有這一天, 或不是閏月)">));

  RunResult r;
  calendar::Status status = calendar::Status::Ok;
  if (calendar::byInstant(in)) {
    calendar::BirthInstant instant;
    // A local time names one instant only if the clock showed it once. Where clocks jump from
    // 02:00 to 03:00, 02:30 is skipped; where they go back from 03:00 to 02:00, it comes twice.
    // Both are refused, since picking an instant would be a guess.
    switch (calendar::birthInstantOf(in, solar, instant)) {
      case platform::ClockReading::kOnce:
        break;
      case platform::ClockReading::kTwice:
        return fail(optionMessage("--time", lit<"當地鐘錶這個時間走了兩次 (撥慢), 無法確定是哪一次">));
      case platform::ClockReading::kSkipped:
        return fail(optionMessage("--time", lit<"當地鐘錶沒有這個時間 (撥快時跳過)">));
      case platform::ClockReading::kUnknownZone:
        return fail(optionMessage("--place", lit<"系統的時區資料沒有此地的時區">));
      case platform::ClockReading::kInvalid:
        return fail(optionMessage(dateOption, lit<"日期不合">));
    }
    status = calendar::birthRecordOf(in, solar, lunar, instant, r.rec);
  } else {
    status = calendar::birthRecordOf(in, solar, lunar, r.rec);
  }
  if (status != calendar::Status::Ok)
    return fail(optionMessage(dateOption, lit<"超出曆表年份, 無節氣可取">));
  // A change left by a killed run has to be settled before finishChart writes the new set.
  recoverChartFiles(dir);
  finishChart(dir, r);
  // r.error already has its line end, so it is printed directly and not through fail().
  if (r.exitCode != 0) {
    std::fputs(r.error.c_str(), stderr);
    return 1;
  }
  // Added after finishChart has filled in the notices, so the note on several places comes last.
  r.notices += notes;
  writeChart(report, r);
  // The chart files are already saved at this point; exit code 1 only says that the printed chart
  // is incomplete.
  if (report.failed()) return fail(lit<"命盤無法寫到標準輸出">);
  return 0;
}

std::string placeFindLines(std::string_view utf8) {
  std::string s;
  const PlaceFound f = findBirthPlace(utf8);
  for (const calendar::BirthPlace& p : f.places) {
    char buf[64];
    // Only the two numbers go through the fixed buffer. Name and zone can be of any length and are
    // joined as strings.
    std::snprintf(buf, sizeof buf, "\t%.5f\t%.5f\t", p.longitude, p.latitude);
    s += p.name + buf + p.zone + "\n";
  }
  return s;
}

int runPlaceFind(int argc, const char* const* argv) {
  if (argc != 3 || !argv[2]) {
    platform::errorMessage("birthin", lit<"用法: birthin --place-find 地名">);
    return 1;
  }
  const bool localeBig5 = big5::localeIsBig5();
  const std::string lines = placeFindLines(utf8Of(argv[2], localeBig5));
  // No match and unreadable coordinates both give no lines, and end with exit code 1 and no
  // message.
  if (lines.empty()) return 1;
  const std::string shown = localeBig5 ? big5::fromUtf8(lines) : lines;
  std::fwrite(shown.data(), 1, shown.size(), stdout);
  // Output is buffered, so a failed write, such as on a full disk, may show only at the flush.
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}

}  // namespace birthin
