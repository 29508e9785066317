/*
 * Carries an unfinished entry from one run to the next as a single text line. Writing formats the
 * values, converts the text to DOS form and replaces the file atomically. Taking reads the file,
 * removes it and only then parses, so a line that fails to parse is not met again.
 */
#include "apps/birthin/draft.h"

#include <cstdio>

#include "platform/replace.h"
#include "platform/textfile.h"

namespace birthin {
namespace {

std::string draftPath(const std::string& dir) { return dir + "/" + kDraftFile; }

// A name of the draft: 1..10 bytes, no blank or control byte.
bool nameOk(const std::string& s) {
  if (s.empty() || s.size() > 10) return false;
  // Unsigned, because Big5 bytes above 0x7F could be negative as plain char and be refused as
  // control bytes.
  for (unsigned char c : s)
    if (c <= ' ' || c == 0x7F) return false;
  return true;
}

}  // namespace

std::string draftLine(const calendar::BirthInput& v) {
  char line[96];
  // Each name must be one word; the form's "__" for an unentered surname keeps the later fields in
  // place.
  std::snprintf(line, sizeof line, "%s %s %d %d %d %d %d %d %d %d\n", v.surname.c_str(),
                v.givenName.c_str(), int(v.sex), int(v.calendarKind), v.leapMonth, v.year, v.month,
                v.day, v.hour, v.minute);
  return line;
}

bool parseDraft(const std::string& line, calendar::BirthInput& v) {
  char surname[16], given[16];
  int sex, kind, leap, year, month, day, hour, minute, used = 0;
  if (std::sscanf(line.c_str(), "%15s %15s %d %d %d %d %d %d %d %d%n", surname, given, &sex, &kind,
                  &leap, &year, &month, &day, &hour, &minute, &used) != 10)
    return false;
  // %n left `used` just past the minute: "12 -1\r\n" passes, "12 -1 7" fails.
  for (size_t i = size_t(used); i < line.size(); ++i)
    if (line[i] != '\r' && line[i] != '\n') return false;  // nothing but the line end after
  const bool western = kind == int(calendar::CalendarKind::Western);
  const int lo = western ? kFirstWesternYear : kFirstRocYear;
  const int hi = western ? kLastWesternYear : kLastRocYear;
  // Ranges are checked as int, before the narrowing to int16_t. Day 31 passes for any month here;
  // the form checks the month's length on accepting.
  if (!nameOk(surname) || !nameOk(given) || (sex != 1 && sex != 2) || kind < 1 || kind > 3 ||
      (leap != 0 && leap != 1) || (leap == 1 && kind != int(calendar::CalendarKind::Lunar)) ||
      year < lo || year > hi || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
      hour > 23 || (minute != calendar::kNoMinute && (minute < 0 || minute > 59)))
    return false;
  calendar::BirthInput d;
  d.surname = surname;
  d.givenName = given;
  d.sex = calendar::Sex(sex);
  d.calendarKind = calendar::CalendarKind(kind);
  d.leapMonth = int16_t(leap);
  d.year = int16_t(year), d.month = int16_t(month), d.day = int16_t(day);
  d.hour = int16_t(hour), d.minute = int16_t(minute);
  v = d;
  return true;
}

bool writeDraft(const std::string& dir, const calendar::BirthInput& v) {
  return platform::writeFileAtomic(draftPath(dir), platform::toDosText(draftLine(v)));
}

bool takeDraft(const std::string& dir, calendar::BirthInput& v) {
  std::string text;
  if (!platform::readTextFile(draftPath(dir), text)) return false;
  std::remove(draftPath(dir).c_str());
  return parseDraft(text, v);
}

}  // namespace birthin
