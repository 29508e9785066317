// BIRTHIN's birthplace: the text a user gives (a gazetteer name or
// LON,LAT[,ZONE]) found as places, the birth defaults of the settings file
// (PLACE=, BASIS=, ZI=) and the fourth chart file, BIRTHPLC.DAT, that keeps
// how a chart with a place was reckoned.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/records.h"

namespace birthin {

/// What a birthplace text was found as.
struct PlaceFound {
  enum Kind {
    None,            // an empty text: no place
    Found,           // `places` holds the matches, most important first
    NotFound,        // no gazetteer name
    BadCoordinates,  // LON,LAT[,ZONE] that cannot be read; `problem` says why (Big5)
  } kind = None;
  std::vector<calendar::BirthPlace> places;
  std::string problem;
};

/// The places of birthplace text `utf8` (UTF-8): coordinates when it looks
/// like them (the zone, when not given, of the nearest gazetteer place),
/// else the gazetteer's places of that name.
PlaceFound findBirthPlace(std::string_view utf8);

/// The birth defaults of the settings file.
struct BirthDefaults {
  std::string placeText;  // PLACE=, UTF-8; empty: no place
  calendar::TimeBasis basis = calendar::TimeBasis::Standard;
  calendar::ZiRule zi = calendar::ZiRule::Date;
  std::vector<std::string> complaints;  // Big5, one for each value not understood
};

/// The defaults in the text of a settings file (KEY=value lines, UTF-8;
/// the keys PLACE, BASIS=standard|mean|true and ZI=date|next, other keys
/// left to their readers).  A value not understood is a complaint and
/// leaves its default; a PLACE that names no place too.
BirthDefaults parseBirthDefaults(std::string_view text);

/// parseBirthDefaults of the suite's settings file (console::settingsPath);
/// the defaults alone when it cannot be read.
BirthDefaults birthDefaults();

/// The name of the fourth chart file.
inline constexpr std::string_view kPlaceFileName = "BIRTHPLC.DAT";

/// The text of BIRTHPLC.DAT for `rec` (a birth with a place, reckoned by
/// its instant): UTF-8 KEY=value lines with "\n" ends.
std::string placeFileText(const calendar::BirthRecord& rec);

/// The words of the basis and the rule as the settings, the options and
/// BIRTHPLC.DAT write them.
std::string_view basisWord(calendar::TimeBasis basis);
std::string_view ziWord(calendar::ZiRule zi);
/// The basis or rule of `word`; false for a word that is none.
bool basisOfWord(std::string_view word, calendar::TimeBasis& out);
bool ziOfWord(std::string_view word, calendar::ZiRule& out);

}  // namespace birthin
