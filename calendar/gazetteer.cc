// The birthplace gazetteer's lookups over the compiled-in table
// (gazetteer.inc): a binary search of the sorted name index, and the
// reader of typed coordinates.
#include "calendar/gazetteer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/zone_clock.h"

namespace calendar {
namespace {

// The table's rows.  A string is (offset << 8) | length into kGazText.
struct GazZone {
  uint32_t name;
};
struct GazRegion {
  uint32_t country, region;
};
struct GazPlace {
  uint32_t name, english;
  int32_t longitude, latitude;  // 1e-5 degrees
  uint16_t region, zone;        // kGazRegions, kGazZones
  uint8_t kind;                 // PlaceKind
};
// The index is binary searched by the text behind key, so its rows must stay in ascending byte
// order of that text. Rows with equal keys stand side by side, one for each place that shares the
// name.
struct GazName {
  uint32_t key;    // folded name
  uint32_t place;  // kGazPlaces
};

#include "calendar/gazetteer.inc"

// The low 8 bits hold the length, so a string has at most 255 bytes, and the upper 24 bits hold
// the offset. For example, 0x1205 is 5 bytes from offset 18. The view points into kGazText and
// ends by its length, not by a terminator.
constexpr std::string_view text(uint32_t ref) {
  return std::string_view(kGazText + (ref >> 8), ref & 0xFF);
}

constexpr std::array<std::string_view, 5> kPlaceKindNames = {
    "city", "county", "township", "prefecture", "coordinates"};
// Indexed by the numeric value of CoordinateError, so the order must follow the enum. The
// assertions below catch a changed count but not two entries swapped.
constexpr std::array<std::string_view, 5> kCoordinateErrorNames = {
    "none", "not coordinates", "longitude out of range", "latitude out of range",
    "unknown time zone"};
static_assert(kPlaceKindNames.size() == static_cast<size_t>(PlaceKind::kCoordinates) + 1);
static_assert(kCoordinateErrorNames.size() ==
              static_cast<size_t>(CoordinateError::kUnknownZone) + 1);

// The index is not checked, so i must be below kGazPlaces.size(). Coordinates become degrees here:
// 12150000 gives 121.5.
Place rowPlace(size_t i) {
  const GazPlace& row = kGazPlaces[i];
  const GazRegion& region = kGazRegions[row.region];
  Place p;
  p.name = text(row.name);
  p.english = text(row.english);
  p.country = text(region.country);
  p.region = text(region.region);
  p.longitude = row.longitude / 100000.0;
  p.latitude = row.latitude / 100000.0;
  p.zone = text(kGazZones[row.zone].name);
  p.kind = static_cast<PlaceKind>(row.kind);
  return p;
}

// The lookup form of a name, as the generator folds the names: spaces at
// the ends dropped, runs of spaces as one, ASCII letters in lower case.
std::string fold(std::string_view name) {
  std::string out;
  out.reserve(name.size());
  for (char c : name) {
    if (c == ' ') {
      // A space is added only after a non-space, which drops leading spaces and collapses runs: "
      // New   York " becomes "new york ", and the last step removes the one space that can remain
      // at the end.
      if (!out.empty() && out.back() != ' ') out += ' ';
      continue;
    }
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  if (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// A decimal number: an optional sign, digits with at most one point, at
// least one digit.  Nothing else (no exponent, no spaces inside).
bool parseDecimal(std::string_view s, double& out) {
  s = trim(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    // The sign is taken off here because std::from_chars accepts no leading plus. A second sign
    // then fails the scan below.
    s.remove_prefix(1);
  }
  // This scan comes before std::from_chars, which by itself would also take "inf", "nan" and
  // exponents.
  int digits = 0, points = 0;
  for (char c : s) {
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  double value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // A value out of double's range ends here too, and out is left untouched on every failure.
  if (ec != std::errc() || end != s.data() + s.size()) return false;
  out = negative ? -value : value;
  return true;
}

// Central angle between two points (radians), the haversine form.
double angleBetween(double lon1, double lat1, double lon2, double lat2) {
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  const double dlat = (lat2 - lat1) * kRad, dlon = (lon2 - lon1) * kRad;
  const double h = std::sin(dlat / 2) * std::sin(dlat / 2) +
                   std::cos(lat1 * kRad) * std::cos(lat2 * kRad) * std::sin(dlon / 2) *
                       std::sin(dlon / 2);
  // Rounding can lift h slightly above 1 for nearly opposite points, and asin would then give NaN.
  // Longitudes need no wrapping, since the squared sine of half the difference repeats every 360
  // degrees.
  return 2 * std::asin(std::sqrt(std::min(1.0, h)));
}

// A zone name as tzdata spells them: letters, digits and _+-, in parts
// joined by single slashes, none of them "." or "..".
bool zoneNameShape(std::string_view zone) {
  if (zone.empty() || zone.front() == '/' || zone.back() == '/') return false;
  size_t partStart = 0;
  // The loop runs one step past the last character so that the final part is checked like those
  // before a slash. An empty part means a double slash.
  for (size_t i = 0; i <= zone.size(); ++i) {
    if (i == zone.size() || zone[i] == '/') {
      const std::string_view part = zone.substr(partStart, i - partStart);
      if (part.empty() || part.front() == '.') return false;
      partStart = i + 1;
      continue;
    }
    const char c = zone[i];
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '+' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::vector<Place> findPlaces(std::string_view name) {
  const std::string key = fold(name);
  std::vector<Place> found;
  if (key.empty()) return found;
  // The comparison is by bytes, as is the equality test that ends the loop, so the key must be
  // folded exactly as the table's names are.
  const auto less = [](const GazName& row, std::string_view k) { return text(row.key) < k; };
  for (auto it = std::lower_bound(kGazNames.begin(), kGazNames.end(), std::string_view(key), less);
       it != kGazNames.end() && text(it->key) == key; ++it) {
    found.push_back(rowPlace(it->place));
  }
  return found;
}

std::size_t placeCount() { return kGazPlaces.size(); }

Place placeAt(std::size_t i) { return rowPlace(i); }

// Only a cheap test of shape: a comma somewhere and a first character that could begin a number.
// Text that passes can still be refused by parseCoordinates.
bool looksLikeCoordinates(std::string_view text) {
  text = trim(text);
  if (text.empty() || text.find(',') == std::string_view::npos) return false;
  const char c = text.front();
  return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

CoordinateResult parseCoordinates(std::string_view text) {
  CoordinateResult result;
  const std::string_view whole = trim(text);
  std::array<std::string_view, 3> fields;
  size_t count = 0, start = 0;
  for (size_t i = 0; i <= whole.size(); ++i) {
    if (i == whole.size() || whole[i] == ',') {
      // A fourth field is refused. A trailing comma counts as an empty third field, so "121.5,25,"
      // ends as kUnknownZone, not as a pair without a zone.
      if (count == fields.size()) {
        result.error = CoordinateError::kNotCoordinates;
        return result;
      }
      fields[count++] = trim(whole.substr(start, i - start));
      start = i + 1;
    }
  }
  double lon = 0, lat = 0;
  if (count < 2 || !parseDecimal(fields[0], lon) || !parseDecimal(fields[1], lat)) {
    result.error = CoordinateError::kNotCoordinates;
    return result;
  }
  if (lon < -180 || lon > 180) {
    result.error = CoordinateError::kLongitude;
    return result;
  }
  if (lat < -90 || lat > 90) {
    result.error = CoordinateError::kLatitude;
    return result;
  }
  Place& p = result.place;
  // The place is filled before the zone is checked, so a kUnknownZone result still carries the
  // coordinates.
  p.name = whole;
  p.english = whole;
  p.longitude = lon;
  p.latitude = lat;
  p.kind = PlaceKind::kCoordinates;
  if (count == 3) {
    const std::string zone(fields[2]);
    if (!zoneNameShape(zone) || !platform::zoneKnown(zone.c_str())) {
      result.error = CoordinateError::kUnknownZone;
      return result;
    }
    p.zone = fields[2];
    return result;
  }
  // A first guess by the flat-map distance (no trigonometry per row), then
  // the great-circle search over the rows whose latitude alone is not
  // already farther than that guess.
  constexpr double kRad = 3.14159265358979323846 / 180.0;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees it spans half of
  // what it does at the equator.
  const double squeeze = std::cos(lat * kRad);
  size_t best = 0;
  double bestFlat = 1e300;
  for (size_t i = 0; i < kGazPlaces.size(); ++i) {
    const double dlat = kGazPlaces[i].latitude / 100000.0 - lat;
    double dlon = std::fabs(kGazPlaces[i].longitude / 100000.0 - lon);
    // Takes the short way round the 180 degree meridian: 179.9 and -179.9 differ by 359.8, which
    // becomes 0.2.
    if (dlon > 180) dlon = 360 - dlon;
    const double flat = dlat * dlat + dlon * squeeze * dlon * squeeze;
    if (flat < bestFlat) {
      bestFlat = flat;
      best = i;
    }
  }
  double bestAngle = angleBetween(lon, lat, kGazPlaces[best].longitude / 100000.0,
                                  kGazPlaces[best].latitude / 100000.0);
  for (size_t i = 0; i < kGazPlaces.size(); ++i) {
    const double placeLat = kGazPlaces[i].latitude / 100000.0;
    // The great-circle angle is never smaller than the latitude difference, so a skipped row
    // cannot be nearer. The bound tightens as bestAngle falls.
    if (std::fabs(placeLat - lat) * kRad > bestAngle) continue;
    const double a = angleBetween(lon, lat, kGazPlaces[i].longitude / 100000.0, placeLat);
    if (a < bestAngle) {
      bestAngle = a;
      best = i;
    }
  }
  // The typed coordinates stay in place; only the zone is borrowed from the nearest row, and
  // zoneFromNearest records that.
  result.nearest = rowPlace(best);
  result.zoneFromNearest = true;
  p.zone = result.nearest.zone;
  return result;
}

std::string_view placeKindName(PlaceKind kind) {
  return kPlaceKindNames[static_cast<size_t>(kind)];
}

std::string_view coordinateErrorName(CoordinateError error) {
  return kCoordinateErrorNames[static_cast<size_t>(error)];
}

std::string formatCoordinates(double longitude, double latitude) {
  // In-range values need at most 20 characters, as in "-180.00000,-90.00000", and snprintf cuts
  // off anything beyond the buffer. Longitude comes first, the order parseCoordinates reads.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.5f,%.5f", longitude, latitude);
  return buf;
}

}  // namespace calendar
