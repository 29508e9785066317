// The birthplace gazetteer: lookups by name in the three scripts, places
// checked against coordinates from other sources (tzdata's zone1970.tab and
// published coordinates), and the reader of typed coordinates.
#include "calendar/gazetteer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/zone_clock.h"

namespace calendar {
namespace {

struct LookupCase {
  const char* label;      // test name
  const char* query;      // as typed
  const char* name;       // first answer's name
  const char* country;    // and country
  const char* zone;       // and zone
};

class GazetteerLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(GazetteerLookup, FirstAnswerIsThePlace) {
  const LookupCase& c = GetParam();
  const std::vector<Place> found = findPlaces(c.query);
  ASSERT_FALSE(found.empty()) << c.query;
  EXPECT_EQ(found[0].name, c.name);
  EXPECT_EQ(found[0].country, c.country);
  EXPECT_EQ(found[0].zone, c.zone);
}

INSTANTIATE_TEST_SUITE_P(
    Names, GazetteerLookup,
    testing::Values(
        LookupCase{"TaipeiTraditional", "臺北市", "臺北市", "TW", "Asia/Taipei"},
        LookupCase{"TaipeiCommonForm", "台北市", "臺北市", "TW", "Asia/Taipei"},
        LookupCase{"TaipeiWithoutShi", "台北", "臺北市", "TW", "Asia/Taipei"},
        LookupCase{"TaipeiEnglish", "Taipei", "臺北市", "TW", "Asia/Taipei"},
        LookupCase{"TaipeiAnyCaseAndSpaces", "  TAIPEI   city ", "臺北市", "TW", "Asia/Taipei"},
        LookupCase{"TaitungSimplified", "台东县", "臺東縣", "TW", "Asia/Taipei"},
        LookupCase{"FenglinTownship", "鳳林鎮", "鳳林鎮", "TW", "Asia/Taipei"},
        LookupCase{"FenglinSimplified", "凤林镇", "鳳林鎮", "TW", "Asia/Taipei"},
        LookupCase{"SanxingTownship", "三星鄉", "三星鄉", "TW", "Asia/Taipei"},
        LookupCase{"TownshipAfterItsCounty", "花蓮縣鳳林鎮", "鳳林鎮", "TW", "Asia/Taipei"},
        LookupCase{"TaitungOfficialForm", "臺東縣", "臺東縣", "TW", "Asia/Taipei"},
        LookupCase{"HongKongChinese", "香港", "香港", "HK", "Asia/Hong_Kong"},
        LookupCase{"HongKongEnglish", "hong kong", "香港", "HK", "Asia/Hong_Kong"},
        LookupCase{"MacauTraditional", "澳門", "澳門", "MO", "Asia/Macau"},
        LookupCase{"MacauSimplified", "澳门", "澳門", "MO", "Asia/Macau"},
        // Xinjiang's places keep Beijing time, the clocks births there are
        // recorded on, not tzdata's Asia/Urumqi.
        LookupCase{"Kashgar", "喀什", "喀什市", "CN", "Asia/Shanghai"},
        LookupCase{"KashgarCity", "喀什市", "喀什市", "CN", "Asia/Shanghai"},
        LookupCase{"KashgarPrefecture", "喀什地区", "喀什市", "CN", "Asia/Shanghai"},
        LookupCase{"KashgarEnglish", "Kashgar", "喀什市", "CN", "Asia/Shanghai"},
        LookupCase{"UrumqiSimplified", "乌鲁木齐", "烏魯木齊市", "CN", "Asia/Shanghai"},
        LookupCase{"UrumqiTraditional", "烏魯木齊", "烏魯木齊市", "CN", "Asia/Shanghai"},
        LookupCase{"UrumqiEnglish", "Urumqi", "烏魯木齊市", "CN", "Asia/Shanghai"},
        LookupCase{"BeijingMunicipality", "北京市", "北京市", "CN", "Asia/Shanghai"},
        LookupCase{"NewYork", "New York", "New York City", "US", "America/New_York"},
        LookupCase{"NewYorkChinese", "紐約", "New York City", "US", "America/New_York"},
        LookupCase{"Vancouver", "Vancouver", "Vancouver", "CA", "America/Vancouver"},
        LookupCase{"VancouverSimplified", "温哥华", "Vancouver", "CA", "America/Vancouver"},
        LookupCase{"Sydney", "sydney", "Sydney", "AU", "Australia/Sydney"},
        LookupCase{"SydneyTaiwanName", "雪梨", "Sydney", "AU", "Australia/Sydney"}),
    [](const testing::TestParamInfo<LookupCase>& caseInfo) { return std::string(caseInfo.param.label); });

TEST(Gazetteer, NameOfSeveralPlacesAnswersEachWithWhatTellsThemApart) {
  const std::vector<Place> zhongzheng = findPlaces("中正區");
  std::set<std::string> counties;
  for (const Place& p : zhongzheng) counties.insert(std::string(p.region));
  EXPECT_EQ(counties, (std::set<std::string>{"臺北市", "基隆市"}));
  // Written after its county, as an address is, the township is one.
  const std::vector<Place> keelung = findPlaces("基隆市中正區");
  ASSERT_EQ(keelung.size(), 1u);
  EXPECT_EQ(keelung[0].region, "基隆市");
  EXPECT_EQ(findPlaces("台北市中正区").size(), 1u);

  const std::vector<Place> springfield = findPlaces("Springfield");
  ASSERT_GE(springfield.size(), 5u);
  std::set<std::string> states;
  for (const Place& p : springfield) {
    EXPECT_EQ(p.country, "US");
    states.insert(std::string(p.region));
  }
  EXPECT_EQ(states.size(), springfield.size()) << "two answers in one state";

  // Hsinchu is a city and a county; both answer.
  EXPECT_EQ(findPlaces("Hsinchu").size(), 2u);
}

TEST(Gazetteer, NameOfNoPlaceAnswersNothing) {
  EXPECT_TRUE(findPlaces("Xyzzyville").empty());
  EXPECT_TRUE(findPlaces("").empty());
  EXPECT_TRUE(findPlaces("   ").empty());
  EXPECT_TRUE(findPlaces("臺北市x").empty());
  EXPECT_TRUE(findPlaces("Taipe").empty()) << "no prefix matches";
}

// zone1970.tab gives each zone's principal city as ±DDMM[SS]±DDDMM[SS].
std::map<std::string, std::pair<double, double>> zoneCities() {
  std::map<std::string, std::pair<double, double>> out;
  std::ifstream in(std::string(platform::zoneDir()) + "/zone1970.tab");
  std::string line;
  const auto angle = [](const std::string& s, int degreeDigits) {
    const double sign = s[0] == '-' ? -1 : 1;
    const double d = std::stod(s.substr(1, degreeDigits));
    const double m = std::stod(s.substr(1 + degreeDigits, 2));
    const double sec = s.size() > 3u + degreeDigits ? std::stod(s.substr(3 + degreeDigits, 2)) : 0;
    return sign * (d + m / 60 + sec / 3600);
  };
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string codes, coords, zone;
    fields >> codes >> coords >> zone;
    const size_t split = coords.find_first_of("+-", 1);
    out[zone] = {angle(coords.substr(split), 3), angle(coords.substr(0, split), 2)};
  }
  return out;
}

struct KnownPoint {
  const char* query;
  double longitude, latitude;  // from the other source
  double tolerance;            // degrees
};

TEST(Gazetteer, ZoneCitiesLieWhereTzdataPutsThem) {
  const auto cities = zoneCities();
  if (cities.empty()) GTEST_SKIP() << "no zone1970.tab in " << platform::zoneDir();
  // The query, and the zone whose zone1970.tab city it is.  The tolerance
  // allows for a city's centre taken at another point of it (Taipei: the
  // centre of the city's area).
  const std::pair<const char*, const char*> cases[] = {
      {"臺北市", "Asia/Taipei"},       {"Urumqi", "Asia/Urumqi"},
      {"上海", "Asia/Shanghai"},       {"香港", "Asia/Hong_Kong"},
      {"澳門", "Asia/Macau"},          {"New York", "America/New_York"},
      {"Vancouver", "America/Vancouver"}, {"Sydney", "Australia/Sydney"}};
  for (const auto& [query, tabZone] : cases) {
    // Urumqi is the city of tzdata's Asia/Urumqi, but its clocks keep
    // Beijing time.
    const std::string_view zone =
        std::string_view(tabZone) == "Asia/Urumqi" ? "Asia/Shanghai" : tabZone;
    const std::vector<Place> found = findPlaces(query);
    ASSERT_FALSE(found.empty()) << query;
    ASSERT_TRUE(cities.count(tabZone)) << tabZone;
    const auto [lon, lat] = cities.at(tabZone);
    EXPECT_NEAR(found[0].longitude, lon, 0.1) << query;
    EXPECT_NEAR(found[0].latitude, lat, 0.1) << query;
    EXPECT_EQ(found[0].zone, zone) << query;
  }
}

TEST(Gazetteer, TownshipsAndKashgarLieAtTheirPublishedCoordinates) {
  // Published coordinates of the town centres (degrees and minutes).
  const KnownPoint cases[] = {
      {"鳳林鎮", 121 + 27 / 60.0, 23 + 44 / 60.0, 0.1},
      {"三星鄉", 121 + 39 / 60.0, 24 + 40 / 60.0, 0.1},
      {"喀什市", 75 + 59 / 60.0, 39 + 28 / 60.0, 0.1},
      {"花蓮市", 121 + 36 / 60.0, 23 + 59 / 60.0, 0.1}};
  for (const KnownPoint& k : cases) {
    const std::vector<Place> found = findPlaces(k.query);
    ASSERT_FALSE(found.empty()) << k.query;
    EXPECT_NEAR(found[0].longitude, k.longitude, k.tolerance) << k.query;
    EXPECT_NEAR(found[0].latitude, k.latitude, k.tolerance) << k.query;
  }
}

TEST(Gazetteer, TableHoldsEveryCountyTownshipAndPrefecture) {
  // Taiwan: 22 counties and cities, 368 townships; mainland China: 333
  // prefecture-level divisions and 4 municipalities.
  std::map<PlaceKind, size_t> count;
  for (size_t i = 0; i < placeCount(); ++i) ++count[placeAt(i).kind];
  EXPECT_EQ(count[PlaceKind::kCounty], 22u);
  EXPECT_EQ(count[PlaceKind::kTownship], 368u);
  EXPECT_EQ(count[PlaceKind::kPrefecture], 337u);
  EXPECT_GT(count[PlaceKind::kCity], 20000u);
}

TEST(Gazetteer, EveryPlaceHasAZoneTzdataKnowsAndCoordinatesInRange) {
  std::set<std::string> zones;
  for (size_t i = 0; i < placeCount(); ++i) {
    const Place p = placeAt(i);
    zones.insert(std::string(p.zone));
    EXPECT_FALSE(p.name.empty()) << i;
    EXPECT_EQ(p.country.size(), 2u) << p.name;
    EXPECT_TRUE(p.longitude >= -180 && p.longitude <= 180) << p.name;
    EXPECT_TRUE(p.latitude >= -90 && p.latitude <= 90) << p.name;
    if (p.country == "TW") {
      EXPECT_EQ(p.zone, "Asia/Taipei") << p.name;
    }
  }
  for (const std::string& z : zones) EXPECT_TRUE(platform::zoneKnown(z.c_str())) << z;
}

struct CoordinateCase {
  const char* label;
  const char* text;
  CoordinateError error;
  double longitude, latitude;
  const char* zone;       // expected zone; empty on an error
  bool zoneFromNearest;
};

class GazetteerCoordinates : public testing::TestWithParam<CoordinateCase> {};

TEST_P(GazetteerCoordinates, ReadsOrRefuses) {
  const CoordinateCase& c = GetParam();
  const CoordinateResult r = parseCoordinates(c.text);
  EXPECT_EQ(r.error, c.error) << coordinateErrorName(r.error);
  if (c.error != CoordinateError::kNone) return;
  EXPECT_DOUBLE_EQ(r.place.longitude, c.longitude);
  EXPECT_DOUBLE_EQ(r.place.latitude, c.latitude);
  EXPECT_EQ(r.place.zone, c.zone);
  EXPECT_EQ(r.place.kind, PlaceKind::kCoordinates);
  EXPECT_EQ(r.zoneFromNearest, c.zoneFromNearest);
  if (c.zoneFromNearest) {
    EXPECT_EQ(r.nearest.zone, c.zone);
  }
}

constexpr CoordinateError kOk = CoordinateError::kNone;
constexpr CoordinateError kNot = CoordinateError::kNotCoordinates;

INSTANTIATE_TEST_SUITE_P(
    Texts, GazetteerCoordinates,
    testing::Values(
        CoordinateCase{"TaipeiNoZone", "121.5,25.05", kOk, 121.5, 25.05, "Asia/Taipei", true},
        CoordinateCase{"KashgarNoZone", "75.99, 39.47", kOk, 75.99, 39.47, "Asia/Shanghai", true},
        CoordinateCase{"NewYorkWithZone", " -74.006 , 40.7128 , America/New_York ", kOk, -74.006,
                       40.7128, "America/New_York", false},
        CoordinateCase{"ZoneOtherThanNearest", "+75.99,39.47,Asia/Shanghai", kOk, 75.99, 39.47,
                       "Asia/Shanghai", false},
        CoordinateCase{"SydneyNoZone", "151.2,-33.87", kOk, 151.2, -33.87, "Australia/Sydney",
                       true},
        CoordinateCase{"Limits", "180,-90,UTC", kOk, 180, -90, "UTC", false},
        CoordinateCase{"Empty", "", kNot, 0, 0, "", false},
        CoordinateCase{"Word", "Taipei", kNot, 0, 0, "", false},
        CoordinateCase{"OneNumber", "121.5", kNot, 0, 0, "", false},
        CoordinateCase{"FourFields", "121.5,25,Asia/Taipei,x", kNot, 0, 0, "", false},
        CoordinateCase{"EmptyLatitude", "121.5,", kNot, 0, 0, "", false},
        CoordinateCase{"Exponent", "1e2,25", kNot, 0, 0, "", false},
        CoordinateCase{"TwoPoints", "121..5,25", kNot, 0, 0, "", false},
        CoordinateCase{"SignOnly", "-,25", kNot, 0, 0, "", false},
        CoordinateCase{"SpaceInside", "121 .5,25", kNot, 0, 0, "", false},
        CoordinateCase{"DegreeSign", "121.5°E,25°N", kNot, 0, 0, "", false},
        CoordinateCase{"LongitudeTooBig", "180.5,25", CoordinateError::kLongitude, 0, 0, "",
                       false},
        CoordinateCase{"LatitudeTooSmall", "121,-90.01", CoordinateError::kLatitude, 0, 0, "",
                       false},
        CoordinateCase{"ZoneUnknown", "121.5,25,Mars/Olympus", CoordinateError::kUnknownZone, 0,
                       0, "", false},
        CoordinateCase{"ZoneClimbsOut", "121.5,25,../../etc/passwd",
                       CoordinateError::kUnknownZone, 0, 0, "", false},
        CoordinateCase{"ZoneEmpty", "121.5,25,", CoordinateError::kUnknownZone, 0, 0, "",
                       false}),
    [](const testing::TestParamInfo<CoordinateCase>& caseInfo) {
      return std::string(caseInfo.param.label);
    });

TEST(Gazetteer, NearestPlaceOfAPlacesOwnPointIsThatPoint) {
  // Every 97th place, the table's points fed back as typed coordinates,
  // with those across the 180th meridian among them.
  for (size_t i = 0; i < placeCount(); i += 97) {
    const Place p = placeAt(i);
    const std::string text = formatCoordinates(p.longitude, p.latitude);
    const CoordinateResult r = parseCoordinates(text);
    ASSERT_EQ(r.error, CoordinateError::kNone) << text;
    EXPECT_NEAR(r.nearest.longitude, p.longitude, 1e-5) << text;
    EXPECT_NEAR(r.nearest.latitude, p.latitude, 1e-5) << text;
  }
  const CoordinateResult fiji = parseCoordinates("-179.99,-18.1");
  EXPECT_EQ(fiji.place.zone, "Pacific/Fiji") << fiji.nearest.name;
}

TEST(Gazetteer, TellsCoordinatesFromNames) {
  EXPECT_TRUE(looksLikeCoordinates("121.5,25"));
  EXPECT_TRUE(looksLikeCoordinates(" -74,40.7,America/New_York"));
  EXPECT_TRUE(looksLikeCoordinates(".5,3"));
  EXPECT_FALSE(looksLikeCoordinates("臺北市"));
  EXPECT_FALSE(looksLikeCoordinates("121.5"));
  EXPECT_FALSE(looksLikeCoordinates("Washington, D.C."));
  EXPECT_FALSE(looksLikeCoordinates(""));
}

TEST(Gazetteer, FormatsCoordinatesTheReaderReadsBack) {
  EXPECT_EQ(formatCoordinates(121.5647, 25.0375), "121.56470,25.03750");
  EXPECT_EQ(formatCoordinates(-74.006, -0.5), "-74.00600,-0.50000");
  const CoordinateResult r = parseCoordinates(formatCoordinates(-74.006, 40.7128));
  EXPECT_EQ(r.error, CoordinateError::kNone);
  EXPECT_DOUBLE_EQ(r.place.longitude, -74.006);
}

}  // namespace
}  // namespace calendar
