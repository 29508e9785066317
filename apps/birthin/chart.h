// BIRTHIN's results: the three chart files that hand the birth over to the
// rest of the suite, and the chart box shown at the end of a run.  Texts are
// Big5 with "\n" line ends; the files are written in DOS text mode.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/records.h"

namespace birthin {

/// Stem name 甲..癸 of StemIndex 1..10; "??" for any other value.
std::string_view stemName(int16_t stem);
/// Branch name 子..亥 of BranchIndex 1..12; "??" for any other value.
std::string_view branchName(int16_t branch);
/// Hour name of hourIndex 1..13: the twelve branches, then 夜子; "??" else.
std::string_view hourName(int16_t hourIndex);

/// True when no name was entered (the surname holds the placeholder "__").
bool noNameGiven(const calendar::BirthRecord& rec);

/// The text of _CNCALT0.DAT: heading and both dates; its first two lines
/// end in "\n\r", so on disk they end in CR LF CR.
std::string chartFile0(const calendar::BirthRecord& rec);
/// The text of _CNCALT1.DAT: twelve lines, one value each.
std::string chartFile1(const calendar::BirthRecord& rec);
/// The text of _CNCALT2.DAT, the TEXT file of TERMGEN and LUCKGEN: 35
/// lines of one word each, so word k is line k (calendar/chart_file.h).
std::string chartFile2(const calendar::BirthRecord& rec);

/// Name of chart file 0..2 ("_CNCALT0.DAT" ..).
std::string chartFileName(int n);

/// Path of chart file `n` in directory `dir` ("" for the current one).
std::string chartFilePath(const std::string& dir, int n);

/// Writes the three chart files into directory `dir` as DOS text files, as
/// one set (platform/file_set.h): a run that fails or is killed midway
/// leaves the old set or the new one, never a mix of two charts, and two
/// runs in one folder take turns.  Returns -1 when all were written, else
/// the number (0..2) of the first file that could not be (the old files
/// then all stay).
int writeChartFiles(const std::string& dir, const calendar::BirthRecord& rec);

/// Finishes or discards a change of the chart files that a killed run left
/// in `dir`, and removes the temporary files of older writers.
void recoverChartFiles(const std::string& dir);

/// The chart box: heading, both dates, the four pillars and the line on the
/// major-luck start, 34 columns wide, one "\n" after each line.
std::string chartBox(const calendar::BirthRecord& rec);

}  // namespace birthin
