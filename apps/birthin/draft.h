// The entry kept when the idle limit closed BIRTHIN's form inside a field:
// the form's values as one line in the file _CNDRAFT.DAT of the chart
// folder, from which a later run started with "/C" opens the form.
#pragma once
#include <string>

#include "apps/birthin/entry_form.h"
#include "calendar/records.h"

namespace birthin {

/// The draft file's name, in the folder the chart files go to.
inline constexpr const char* kDraftFile = "_CNDRAFT.DAT";

/// The values as the draft's line: "%s %s %d %d %d %d %d %d %d %d"
/// (surname, given name, sex, calendar kind, leap flag, year, month, day,
/// hour, minute or -1), the order of the form's result line.  A place and
/// the time basis are not kept.
std::string draftLine(const calendar::BirthInput& v);

/// Reads a draft line back; false, with `v` untouched, when the line is not
/// one draftLine gives for values the form could hold (names without
/// blanks of at most 10 bytes, sex 1 or 2, kind 1..3, leap 0 or 1 (1 for a
/// lunar date only), a year of the kind's field, month 1..12, day 1..31,
/// hour 0..23, minute 0..59 or -1).
bool parseDraft(const std::string& line, calendar::BirthInput& v);

/// Writes the draft of `v` into `dir`; false when the file cannot be written.
bool writeDraft(const std::string& dir, const calendar::BirthInput& v);

/// The draft of `dir` into `v` and the file removed; false (and `v`
/// untouched) when there is none or it cannot be read back.
bool takeDraft(const std::string& dir, calendar::BirthInput& v);

}  // namespace birthin
