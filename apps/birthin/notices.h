// The notices BIRTHIN shows after the chart box, for births the chart
// cannot settle alone: a 節 inside the birth hour, a clock that did not
// show UTC+8 (summer time, war time) in Taiwan, Hong Kong or mainland
// China, and the late rat hour.
// One line each, at most 78 columns, Big5 with "\n" line ends; never part
// of a chart file.  Nothing in the chart changes because of them.
#pragma once
#include <array>
#include <optional>
#include <string>

#include "calendar/records.h"

namespace birthin {

/// The places whose clocks are checked.  ORDER: kPlaceZones in notices.cc.
enum Place : int { kTaiwan, kHongKong, kMainland, kPlaces };

/// Minutes east of UTC that each place's clocks showed at the birth's
/// recorded date and hour; nothing where the time-zone data is missing.
using PlaceClocks = std::array<std::optional<int>, kPlaces>;

/// The clocks of the places at the birth of `rec`, from the system's
/// time-zone database (Asia/Taipei, Asia/Hong_Kong, Asia/Shanghai).
PlaceClocks placeClocksAt(const calendar::BirthRecord& rec);

/// The notice lines for the birth of `rec` (its pillars and luck
/// computed) with the places' clocks `clocks`; empty when none applies.
std::string birthNotices(const calendar::BirthRecord& rec, const PlaceClocks& clocks);

/// birthNotices with the clocks of the system's time-zone database.
std::string birthNotices(const calendar::BirthRecord& rec);

}  // namespace birthin
