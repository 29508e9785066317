// BIRTHIN without the form, for scripts: `birthin --chart ...` makes a
// chart from options, `birthin --place-find NAME` lists the gazetteer's
// places of a name.
//
//   birthin --chart --sex 男|女|M|F [--name NAME]
//           (--date YYYY-MM-DD | --lunar YYYY-MM-DD [--leap]) --time HH[:MM]
//           [--place PLACE] [--basis standard|mean|true] [--zi date|next]
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "apps/birthin/birthplace.h"
#include "calendar/records.h"
#include "platform/report.h"

namespace birthin {

/// True when the first argument is "--chart" or "--place-find".
bool isScriptCommand(int argc, const char* const* argv);

/// The birth the options of `--chart` give (argv[2] on), over the
/// settings' defaults `defaults`.  Arguments are in the locale's character
/// set (`localeBig5`).  False, with the message (Big5, naming the option)
/// in `error`, for a value out of range, a place not found, a missing or
/// unknown option.  `notes` gets what the chart should say besides
/// (Big5 lines: a place name of several places).
bool parseChartOptions(int argc, const char* const* argv, const BirthDefaults& defaults,
                       bool localeBig5, calendar::BirthInput& out, std::string& error,
                       std::string& notes);

/// `birthin --chart ...`: writes the chart files (BIRTHPLC.DAT with a
/// place) into `dir`, the chart box and the notices to `report`; messages
/// on standard error.  Returns the exit code: 0, or 1 with no file
/// written.
int runChartCommand(int argc, const char* const* argv, const std::string& dir,
                    platform::ReportOut& report);

/// The lines `birthin --place-find` prints for `utf8`: NAME, LONGITUDE,
/// LATITUDE, ZONE separated by tabs (UTF-8, decimal degrees), one a place;
/// empty when there is none.
std::string placeFindLines(std::string_view utf8);

/// `birthin --place-find NAME`: the lines on standard output in the
/// locale's character set; exit code 0, or 1 when there is no place (or no
/// name).
int runPlaceFind(int argc, const char* const* argv);

}  // namespace birthin
