/*
 * Turns place text and settings lines into birth defaults, and writes a finished reckoning back as
 * KEY=value lines. A place text is trimmed and goes either to the coordinate parser or to the
 * gazetteer; both kinds of match pass through birthPlaceOf, so callers handle one type. The
 * settings parser uses the same lookup to test a PLACE value but keeps only the text, so a caller
 * has to look the place up again. One pair of word functions serves both reading and writing,
 * which keeps the spellings equal.
 */
#include "apps/birthin/birthplace.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "calendar/birth.h"
#include "calendar/gazetteer.h"
#include "calendar/solar_time.h"
#include "console/settings.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace birthin {
namespace {

using big5::lit;

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The back also loses '\r': settings are split at '\n' alone, so a file with CR LF line ends
  // would otherwise give values ending in a CR.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string coordinateProblem(calendar::CoordinateError e) {
  switch (e) {
    case calendar::CoordinateError::kLongitude: return std::string(lit<"經度須在 -180 到 180 之間">);
    case calendar::CoordinateError::kLatitude: return std::string(lit<"緯度須在 -90 到 90 之間">);
    case calendar::CoordinateError::kUnknownZone: return std::string(lit<"系統沒有這個時區">);
    default: return std::string(lit<"須為 經度,緯度 或 經度,緯度,時區">);
  }
}

// "2001-02-03 19:00" of a civil time.
std::string civilText(const calendar::CivilTime& t) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                t.minute);
  return buf;
}

// "+08:00", "-03:30"; seconds of a local mean time are dropped.
std::string offsetText(int seconds) {
  // The sign is taken off before dividing, or both fields would carry a minus. For -12600, a is
  // 12600, 12600 / 3600 = 3 and 210 % 60 = 30, which gives "-03:30".
  const int a = seconds < 0 ? -seconds : seconds;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", seconds < 0 ? '-' : '+', a / 3600, a / 60 % 60);
  return buf;
}

std::string degrees(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.5f", v);
  return buf;
}

}  // namespace

PlaceFound findBirthPlace(std::string_view utf8) {
  PlaceFound out;
  const std::string_view text = trim(utf8);
  if (text.empty()) return out;
  // Once a text looks like coordinates, a parse error is final. The gazetteer is not tried, so the
  // result carries the reason and not a plain "not found".
  if (calendar::looksLikeCoordinates(text)) {
    const calendar::CoordinateResult r = calendar::parseCoordinates(text);
    if (r.error != calendar::CoordinateError::kNone) {
      out.kind = PlaceFound::BadCoordinates;
      out.problem = coordinateProblem(r.error);
      return out;
    }
    out.kind = PlaceFound::Found;
    out.places.push_back(calendar::birthPlaceOf(r.place));
    return out;
  }
  for (const calendar::Place& p : calendar::findPlaces(text))
    out.places.push_back(calendar::birthPlaceOf(p));
  out.kind = out.places.empty() ? PlaceFound::NotFound : PlaceFound::Found;
  return out;
}

std::string_view basisWord(calendar::TimeBasis basis) {
  switch (basis) {
    case calendar::TimeBasis::Mean: return "mean";
    case calendar::TimeBasis::True: return "true";
    case calendar::TimeBasis::Standard: break;
  }
  return "standard";
}

std::string_view ziWord(calendar::ZiRule zi) { return zi == calendar::ZiRule::Next ? "next" : "date"; }

bool basisOfWord(std::string_view word, calendar::TimeBasis& out) {
  // Compares with basisWord itself, so a spelling is changed in one place. The match is exact in
  // case, and `out` is untouched when no word fits.
  for (calendar::TimeBasis b :
       {calendar::TimeBasis::Standard, calendar::TimeBasis::Mean, calendar::TimeBasis::True})
    if (word == basisWord(b)) {
      out = b;
      return true;
    }
  return false;
}

bool ziOfWord(std::string_view word, calendar::ZiRule& out) {
  for (calendar::ZiRule z : {calendar::ZiRule::Date, calendar::ZiRule::Next})
    if (word == ziWord(z)) {
      out = z;
      return true;
    }
  return false;
}

BirthDefaults parseBirthDefaults(std::string_view text) {
  BirthDefaults d;
  // A UTF-8 byte order mark left in place would become part of the first key, which would then
  // match nothing.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  auto complain = [&](std::string_view key, std::string_view value, std::string_view why) {
    std::string s(lit<"設定 ">);
    s += key;
    s += "=";
    s += big5::fromUtf8(value);
    s += " ";
    s += why;
    d.complaints.push_back(s);
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = trim(text.substr(0, end));
    // The last line may lack its '\n'. Then `end` is npos and the whole rest must be removed,
    // because npos + 1 wraps to 0 and the loop would not end.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#') continue;
    const size_t eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string_view key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
    if (key == "PLACE") {
      // Cleared first so that the last PLACE line decides: a bad one after a good one leaves no
      // place. An empty value is no error and also means no place.
      d.placeText.clear();
      const PlaceFound f = findBirthPlace(value);
      if (f.kind == PlaceFound::NotFound) {
        complain(key, value, lit<"查無此地, 不用出生地">);
      } else if (f.kind == PlaceFound::BadCoordinates) {
        complain(key, value, std::string(lit<"不合 (">) + f.problem + std::string(lit<"), 不用出生地">));
      } else {
        d.placeText = std::string(value);
      }
    } else if (key == "BASIS") {
      if (!basisOfWord(value, d.basis))
        complain(key, value, lit<"不明 (standard, mean 或 true), 用 standard">);
    } else if (key == "ZI") {
      if (!ziOfWord(value, d.zi)) complain(key, value, lit<"不明 (date 或 next), 用 date">);
    }
  }
  return d;
}

BirthDefaults birthDefaults() {
  const std::string path = console::settingsPath();
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return parseBirthDefaults(text.str());
}

std::string placeFileText(const calendar::BirthRecord& rec) {
  const calendar::BirthInput& in = rec.input;
  std::string s;
  // One line a key: a control byte of a typed value shows as a blank.
  auto line = [&s](std::string_view key, std::string_view value) {
    s += key;
    s += "=";
    s += platform::blankControls(value);
    s += "\n";
  };
  if (in.place) {
    line("PLACE", in.place->name);
    line("LONGITUDE", degrees(in.place->longitude));
    line("LATITUDE", degrees(in.place->latitude));
    line("ZONE", in.place->zone);
  }
  // The clock time as it was given (western date), the instant in UTC.
  if (rec.instant) {
    // Adding the offset before splitting the seconds gives the local clock reading: 11:00 UTC with
    // an offset of 28800 seconds reads 19:00.
    const calendar::CivilTime clock =
        calendar::civilOfSeconds(rec.instant->utcSeconds + rec.instant->offsetSeconds);
    line("CLOCK", civilText(clock));
    // An empty value marks a birth given by the hour alone, which CLOCK cannot show because it
    // prints minutes regardless.
    line("MINUTE", in.minute == calendar::kNoMinute ? "" : std::to_string(in.minute));
    line("UTC_OFFSET", offsetText(rec.instant->offsetSeconds));
    line("UTC", civilText(calendar::civilOfSeconds(rec.instant->utcSeconds)));
  }
  line("BASIS", basisWord(in.basis));
  const calendar::BirthMoment& m = rec.moment;
  // The moment holds an ROC year, while CLOCK and UTC are western: ROC year 90 is written as 2001.
  line("BASIS_TIME", civilText({m.date.year + calendar::kRocOffset, m.date.month, m.date.day,
                                m.hour, m.minute, 0}));
  line("ZI", ziWord(in.zi));
  return s;
}

}  // namespace birthin
