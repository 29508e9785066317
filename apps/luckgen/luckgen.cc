#include "apps/luckgen/luckgen.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "apps/luckgen/analysis.h"
#include "console/messages.h"
#include "console/settings.h"
#include "engine/evaluator.h"
#include "engine/data_files.h"
#include "engine/map_file.h"
#include "engine/runner.h"
#include "engine/script_line.h"
#include "engine/task_file.h"
#include "platform/big5.h"
#include "platform/file_set.h"
#include "platform/files.h"
#include "platform/decimal.h"

namespace luckgen {
namespace {

// Years a run may start in and run through (1912..2100).
constexpr int16_t kFirstYear = calendar::kFirstTableGregorian,
                  kLastYear = calendar::kLastCalendarGregorian;

using engine::wordOf;

/// Word `n` as a number: the decimal conversion, 0 when it holds none.
int16_t numberOf(std::string_view s, int n) { return platform::atoi16(wordOf(s, n)); }

void setCell(engine::Engine& e, int i, int16_t v) { e.bza[i] = v; }

/// A count line (DAYS, RANG, LOOP): n of `least` or more gives the count.
bool setCount(engine::Engine& e, int16_t n, int16_t least) {
  const bool counted = n >= least;
  setCell(e, engine::kCountCell, counted ? n : int16_t(0));
  setCell(e, engine::kLoopCell, counted ? int16_t(1) : int16_t(0));
  return counted;
}

bool isBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// Reads up to `n` integers from `s` as a "%d %d ..." scan does: white
/// space, an optional sign and digits (the low 16 bits kept), up to the
/// first place that holds no integer.  The entries of `out` past the
/// integers found keep their values.  Returns how many were read.
int scanIntegers(std::string_view s, int16_t* out, int n) {
  size_t i = 0;
  int k = 0;
  for (; k < n; ++k) {
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t digit = i;
    if (digit < s.size() && (s[digit] == '+' || s[digit] == '-')) ++digit;
    if (digit >= s.size() || s[digit] < '0' || s[digit] > '9') break;
    size_t end = digit;
    while (end < s.size() && s[end] >= '0' && s[end] <= '9') ++end;
    out[k] = platform::atoi16(s.substr(i, end - i));
    i = end;
  }
  return k;
}

/// The text of a MAP line after its key word: where its values stand.
std::string_view valuesOf(std::string_view line) {
  const std::string_view key = wordOf(line, 0);
  if (key.empty()) return {};
  return line.substr(size_t(key.data() + key.size() - line.data()));
}

/// The STAR file: start year, month and day.  Values the file does not
/// hold keep what they were (the defaults, or an earlier STAR file's).
void readStarFile(Luckgen& g) {
  engine::TextStream in;
  if (!in.open(g.map.starFile)) {
    engine::cannotOpen(g.e, "STAR", g.map.starFile);
    return;
  }
  std::string text;
  char buf[256];
  while (in.getLine(buf, sizeof buf) > 0 && text.size() < 4096) text += buf;
  int16_t v[3] = {g.map.startYear, g.map.startMonth, g.map.startDay};
  scanIntegers(text, v, 3);
  g.map.startYear = v[0];
  g.map.startMonth = v[1];
  g.map.startDay = v[2];
}

/// The birth values of the chart file into cells 750..756; 0 for a word
/// the file does not have.
void loadBirthCells(engine::Engine& e) {
  for (calendar::ChartWord word : calendar::kBirthValueWords) {
    const int k = word - 1;  // entries count from 0
    const int16_t v = e.textOk(k) ? platform::atoi16(e.text.entry[k]) : int16_t(0);
    setCell(e, birthCell(word), v);
  }
}

/// Whether the file a MAP line named is there; a file named that is not
/// there is reported (and fails the run).
bool namedFileThere(engine::Engine& e, const char* kind, const char* field) {
  if (field[0] == 0) return false;
  if (platform::fileExists(field)) return true;
  engine::cannotOpen(e, kind, field);
  return false;
}

int16_t clampTo(int v, int lo, int hi) { return static_cast<int16_t>(std::clamp(v, lo, hi)); }

/// One line on the trace stream, for a run without a console.
void traceLine(engine_front::EngineIo& io, std::string_view big5) {
  std::string line(big5);
  line += "\n";
  io.trace.write(line);
  io.trace.flush();
}

/// The progress trace at the SHOW place (one row lower with `below`).
void progress(Luckgen& g, bool below, std::string_view big5) {
  if (g.term.interactive()) {
    g.term.gotoXY(clampTo(g.map.showCol, 1, console::kCols),
                  clampTo(g.map.showRow + (below ? 1 : 0), 1, console::kRows));
    g.term.write(big5);
    g.term.flush();
  } else {
    traceLine(g.io, big5);
  }
}

std::string traced(const char* utf8Before, int value, const char* utf8After) {
  char num[16];
  std::snprintf(num, sizeof num, "%3d", value);
  std::string s(big5::fromUtf8(utf8Before));
  s += num;
  s += big5::fromUtf8(utf8After);
  return s;
}

/// A command-line error: the console message and its key wait, or one line
/// on the trace stream without a console, "luckgen: " before it.
void commandLineError(Luckgen& g, int16_t code, std::string_view name = {}) {
  // The name is shown in Big5 text; it was opened as given.
  const std::string shown = platform::blankControls(big5::fromLocale(name));
  if (!g.term.interactive()) {
    g.io.trace.write(platform::programMessage("luckgen", console::argErrorFileText(code, shown)));
    g.io.trace.flush();
    return;
  }
  console::argErrorFile(g.consoleState, g.term, code, shown);
}

/// The help text: remark lines, so that its MAP lines can be copied into
/// a MAP file as they are.
constexpr const char* kHelp[] = {
    "//□ LUCKGEN.CPP  年運+月運 報表產生器  V 1.0   §日期:4/15/94§",
    "//□ 用法: LUCKGEN _QVZY&M1.MAP %1 >Output",
    "//        %1=1994, 1995...1999,2000...",
    "//        以節氣年月為分界( 2月4日立春)",
    "//    1.自己內部萬年曆換算節氣",
    "//    2.指定計算的年由參數  %1 指定後自行計算",
    "//      (年份不再取自參考 DATA 檔; 如 1995 年, 換算日期定為",
    "//       1995年2月8日12時, 以求得農曆四柱、值星及建星)",
    "//----------------------------------------------------------------",
    "// BAT 檔",
    "//  @ECHO OFF",
    "//  LUCKGEN _QVZYEAR.MAP 1994 >  _QVZ.RPT",
    "//  LUCKGEN _QVZMON.MAP  1994 >> _QVZ.RPT",
    "//  EDIT _QVZ.RPT",
    "//----------------------------------------------------------------",
    "// 年運報表之 MAP 檔 (_QVZYEAR.MAP)",
    "//DATA: @ref8zr0.dat    //...bza[]",
    "//TEXT: _CNCALT2.DAT    //...文字",
    "//TASK: _QVZtest.TSK    //...派工檔",
    "//STAR: _QVZSTAR.DAT    //",
    "//RANG: 1               //...計年數",
    "//SCOP: 1               //..LOOP以?為主",
    "//SHOW: 17 12           //...秀出位置 H, V",
    "//MONITOR OFF           //..Set Monitor On",
    "//----------------------------------------------------------------",
    "// 月運報表之 MAP 檔 (_QVZMON.MAP)",
    "//DATA: @ref8zr0.dat    //...bza[]",
    "//TEXT: _CNCALT2.DAT    //...文字",
    "//TASK: _QVZYM00.TSK    //...派工檔",
    "//STAR: _QVZSTAR.DAT    //",
    "//RANG: 12              //..LOOP數",
    "//SCOP: 2               //..LOOP以?為主",
    "//SHOW: 17 12           //...秀出位置 H, V",
    "//MONITOR OFF           //..Set Monitor On",
};

}  // namespace

Luckgen::Luckgen(engine::Engine& engine, engine_front::EngineIo& out, console::Terminal& terminal)
    : e(engine), io(out), term(terminal), screen(terminal) {
  e.banner = console::societyBanner();
  e.screen = term.interactive() ? &screen : nullptr;
  e.traceIsConsole = io.traceIsConsole && e.screen != nullptr;
  lookups.screen = e.screen;
  lookups.engine = &e;
  lookups.message = [this](std::string_view m) { message(m); };
}

void Luckgen::message(std::string_view big5) {
  e.flushReport();
  if (term.interactive()) {
    console::messageWait(consoleState, term, big5);
    term.flush();
    return;
  }
  io.trace.write(platform::programMessage("luckgen", big5));
  io.trace.flush();
}

void readMapLine(Luckgen& g, std::string_view line) {
  engine::Engine& e = g.e;
  const engine::MapKey key = engine::mapKeyOf(line, e.profile.map.keys);
  engine::applyMapLine(key, line, e.profile.map, e.map);
  using engine::MapKey;
  switch (key) {
    case MapKey::Data:
      if (namedFileThere(e, "DATA", e.map.dataFile)) engine::readDataFile(e, e.map.dataFile);
      break;
    case MapKey::Text:
      if (namedFileThere(e, "TEXT", e.map.textFile)) {
        engine::readTextTable(e, e.map.textFile);
        loadBirthCells(e);
      }
      break;
    case MapKey::Task:
      if (namedFileThere(e, "TASK", e.map.taskFile)) engine::readTaskFile(e, e.map.taskFile);
      break;
    case MapKey::Star:
      if (!engine::takeFileName(g.map.starFile, wordOf(line, 1)) && e.map.longNameLine == 0)
        e.map.longNameLine = e.map.line;
      if (namedFileThere(e, "STAR", g.map.starFile)) readStarFile(g);
      break;
    case MapKey::Page:  // without a number the page stays as it was
      scanIntegers(valuesOf(line), &g.map.page, 1);
      setCell(e, kPageCell, g.map.page);
      break;
    case MapKey::Scop: {
      const int16_t s = numberOf(line, 1);
      g.map.scope = s >= 1 && s <= 4 ? s : int16_t(0);
      break;
    }
    case MapKey::Jeci:
      engine::copyField(g.map.jeciFile, engine::kFileNameField, wordOf(line, 1));
      break;
    case MapKey::Days:
      setCount(e, numberOf(line, 1), 1);
      break;
    case MapKey::Rang:
      setCount(e, numberOf(line, 1), 2);
      break;
    case MapKey::Loop:
      if (!setCount(e, numberOf(line, 1), 2)) g.map.scope = 0;
      break;
    case MapKey::Show: {  // a place the line does not give stays as it was
      int16_t place[2] = {g.map.showCol, g.map.showRow};
      scanIntegers(valuesOf(line), place, 2);
      g.map.showCol = place[0];
      g.map.showRow = place[1];
      break;
    }
    case MapKey::Moni:  // applyMapLine has taken it
    case MapKey::None:
      break;
  }
}

void readMap(Luckgen& g, engine::TextStream& in) {
  engine::readMap(in, g.e.profile.map, g.e.map,
                  [&g](engine::MapKey, std::string_view line) { readMapLine(g, line); });
}

void writeHelp(platform::ReportOut& out) {
  for (const char* line : kHelp) {
    std::string s(big5::fromUtf8(line));
    s += "\n";
    out.write(s);
  }
  out.flush();
}

bool runPeriod(Luckgen& g, int16_t year, int16_t month) {
  engine::Engine& e = g.e;
  Cells bza(e.bza);
  g.lookups.monitor = e.map.monitor != 0;
  setCell(e, kYearCell, year);
  setCell(e, kMonthCell, month);

  FlowStatus status;
  if (g.map.scope == 1) {
    progress(g, false, traced("分析:民國", year - 1911, "年運勢"));
    status = analyseFlowYear(bza, year);
  } else {
    if (month == 1) {  // January belongs to the 丑 month of the solar year before
      setCell(e, kSolarMonthCell, 12);
      progress(g, false, traced("分析:民國", year - 1912, "年運勢"));
      status = analyseFlowYear(bza, static_cast<int16_t>(year - 1));
    } else {
      progress(g, false, traced("分析:民國", year - 1911, "年運勢"));
      setCell(e, kSolarMonthCell, static_cast<int16_t>(month - 1));
      status = analyseFlowYear(bza, year);
    }
    if (status == FlowStatus::Ok) {
      selectMonthBlock(bza, e.bza[kSolarMonthCell]);
      progress(g, true, traced("分析月運:", e.bza[kSolarMonthCell], "月節氣"));
      monthTermDays(bza, g.lookups, year, month);
      monthStemDay(bza, g.lookups, year, month, e.bza[kTermDayCell], g.rec);
    }
  }
  if (status == FlowStatus::AgeBelowOne) {
    g.message(big5::lit<"指定的年份不合理,歲數少於[1]..">);
    return false;
  }
  engine::runTaskList(e);
  e.flushReport();
  return true;
}

int runPeriods(Luckgen& g, int16_t year, int16_t month) {
  int done = 0;
  do {
    // The calendar ends with the solar year 2100 (a month run's January is
    // the 丑 month of the year before): the run stops before a period of a
    // later year, with the report of the periods before it, and says it
    // could not do all it was asked.
    const int solarYear = g.map.scope == 2 && month == 1 ? year - 1 : year;
    if (solarYear > kLastYear) {
      g.message(big5::lit<"年度已超出範圍了..">);
      return 1;
    }
    if (!runPeriod(g, year, month)) return 1;
    ++done;
    if (g.map.scope == 1) {
      ++year;
    } else if (g.map.scope == 2) {
      if (++month > 12) {
        month = 1;
        ++year;
      }
    }
  } while (done < g.e.bza[engine::kCountCell]);
  return 0;
}

int luckgenRun(int argc, const char* const* argv, engine_front::EngineIo& io) {
  if (argc >= 2 && std::strstr(argv[1], "/?") != nullptr) {
    writeHelp(io.report);
    return 0;
  }
  console::Terminal& term = io.terminal();
  auto engine = std::make_unique<engine::Engine>(engine::kLuckgenProfile, io.report, io.trace);
  auto run = std::make_unique<Luckgen>(*engine, io, term);
  Luckgen& g = *run;
  engine::Engine& e = *engine;

  term.setCursorShape(console::CursorShape::Hidden);
  auto finish = [&](int code) {
    e.flushReport();
    term.setCursorShape(console::CursorShape::Block);
    term.flush();
    return code;
  };
  if (argc < 2) {
    commandLineError(g, 201);
    return finish(1);
  }
  // The year argument is read before the MAP file and applied after it.
  const bool hasYear = argc >= 3;
  const int16_t yearArg = hasYear ? platform::atoi16(argv[2]) : int16_t(0);
  g.map.startYear = hasYear ? kFirstYear : int16_t(1994);

  const std::string mapName = argv[1];
  engine::TextStream in;
  if (!platform::fileExists(mapName) || !in.open(mapName)) {
    commandLineError(g, 202, mapName);
    return finish(1);
  }
  setCell(e, kPageCell, g.map.page);
  {
    // The MAP file loads the chart files of the folder: whole, as in TERMGEN.
    platform::FolderLock chartLock;
    if (!platform::lockFileSetForReading("", chartLock)) {
      g.message(big5::lit<"命盤檔的更改未完成，本資料夾無法寫入，不能補正">);
      return finish(1);
    }
    readMap(g, in);
  }
  in.close();
  engine::removeStaleSaves(e);  // of runs killed while saving
  if (yearArg != 0) g.map.startYear = yearArg;
  // A year past 16 bits would wrap into another one (65536 to 0, the STAR
  // file's year; 67526 to 1990): it is out of range as written.
  if ((hasYear && !platform::fitsInt16(argv[2])) || g.map.startYear < kFirstYear ||
      g.map.startYear > kLastYear) {
    commandLineError(g, 203);
    return finish(1);
  }
  int16_t year = g.map.startYear, month = g.map.startMonth, day = 10;
  const int16_t birthYear = static_cast<int16_t>(e.bza[kBirthYearCell] + calendar::kRocOffset);
  if (birthYear > year) {  // the run starts at the birth date instead
    year = birthYear;
    month = e.bza[kBirthMonthCell];
    day = e.bza[kBirthDayCell];
  }
  // A month run needs a month of the year, whether the STAR file or the
  // chart file's birth month gave it.
  if (g.map.scope != 1 && (month < 1 || month > 12)) {
    commandLineError(g, 204);
    return finish(1);
  }
  engine::reportLongName(e, platform::blankControls(big5::fromLocale(mapName)));
  if (e.map.taskFile[0] == 0)  // an empty MAP file among them: no report to make
    e.fileError(std::string(big5::lit<"MAP 檔 ">) + platform::blankControls(big5::fromLocale(mapName)) +
                std::string(big5::lit<" 沒有指定 TASK 檔">));
  setCell(e, kYearCell, year);
  setCell(e, kMonthCell, month);
  setCell(e, kDayCell, day);
  const int code = runPeriods(g, year, month);
  // The run went on over a file that could not be read or saved; it fails.
  return finish(code != 0 || e.fileFailed ? 1 : 0);
}

}  // namespace luckgen
