#include "apps/termgen/termgen.h"

#include <memory>
#include <optional>
#include <string>

#include "apps/engine_front/terminal_monitor.h"
#include "console/banner.h"
#include "console/messages.h"
#include "console/profile.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "engine/engine.h"
#include "engine/evaluator.h"
#include "engine/data_files.h"
#include "engine/map_file.h"
#include "engine/runner.h"
#include "engine/task_file.h"
#include "platform/big5.h"
#include "platform/file_set.h"

namespace termgen {
namespace {

constexpr int kBoxInner = 60;  // columns between the box's side lines
constexpr int16_t kBannerColumn = 30, kBannerRow = 9;

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out.append(s);
  return out;
}

/// A box line: the side lines around `content`, padded to the inner width.
std::string boxLine(std::string_view content) {
  content = console::fitBig5(content, kBoxInner);
  std::string out(big5::lit<"│">);
  out.append(content);
  out.append(size_t(kBoxInner) - content.size(), ' ');
  out.append(big5::lit<"│">);
  return out;
}

/// The seven lines of the usage box.
std::string usageBox(std::string_view lineEnd) {
  const std::string_view rule = big5::lit<"─">;
  std::string title(big5::lit<"  §TERMGEN  八字/斗數術語解譯器  V2.4   日期:4/16/95§">);
  std::string society("  ");
  society.append(console::societyBanner());
  society.append("  ");
  society.append(console::societyBbsLine());
  const std::string_view usage = big5::lit<"  用法: TERMGEN mapfile  請參閱手冊《八字/斗數編譯語言》">;
  std::string box;
  box += std::string(big5::lit<"╭">) + repeat(rule, 30) + std::string(big5::lit<"╮">);
  box += lineEnd;
  box += boxLine(title);
  box += lineEnd;
  box += boxLine(society);
  box += lineEnd;
  box += std::string(big5::lit<"├">) + repeat(rule, 30) + std::string(big5::lit<"┤">);
  box += lineEnd;
  box += boxLine(usage);
  box += lineEnd;
  box += boxLine("");
  box += lineEnd;
  box += std::string(big5::lit<"╰">) + repeat(rule, 30) + std::string(big5::lit<"╯">);
  box += lineEnd;
  return box;
}

/// A message of TERMGEN's (Big5) on the trace stream, "termgen: " before it.
void message(platform::ReportOut& trace, std::string_view big5) {
  trace.write(platform::programMessage("termgen", big5));
  trace.flush();
}

}  // namespace

void showUsage(console::Terminal& term, const console::ConsoleState& state,
               platform::ReportOut& report, bool reportIsConsole) {
  term.clearScreen();
  if (reportIsConsole && term.interactive()) {
    term.write("\r\n");
    term.write(usageBox("\r\n"));
  } else {
    report.write("\n");
    report.write(usageBox("\n"));
    report.flush();
  }
  console::barTextAt(state, term, kBannerColumn, kBannerRow, console::societyBanner());
  term.flush();
  console::twoToneBeepAlways(term);
}

int termgenRun(int argc, const char* const* argv, engine_front::EngineIo& io) {
  console::ConsoleState state(kConsoleProfile);
  if (argc < 2) {
    showUsage(io.terminal(), state, io.report, io.reportIsConsole);
    return 1;
  }
  auto engine = std::make_unique<engine::Engine>(engine::kTermgenProfile, io.report, io.trace);
  engine::Engine& e = *engine;
  e.banner = console::societyBanner();

  const std::string mapName = argv[1];
  if (!engine::readMapFile(mapName, e.profile.map, e.map)) {
    console::Terminal& term = io.terminal();
    // The name is shown in Big5 text; it is opened as given.
    const std::string shown = platform::blankControls(big5::fromLocale(mapName));
    if (!term.interactive()) message(io.trace, console::argErrorFileText(202, shown));
    console::argErrorFile(state, term, 202, shown);
    return 1;
  }
  const std::string shownMap = platform::blankControls(big5::fromLocale(mapName));
  engine::reportLongName(e, shownMap);
  engine::removeStaleSaves(e);  // of runs killed while saving
  std::optional<engine_front::TerminalMonitor> screen;
  if (e.map.monitor) {
    // The monitor traces its loading on standard output (the TASK trace on
    // the error stream); its key pauses are on the console.
    console::Terminal& term = io.terminal();
    e.screen = &screen.emplace(term);
    e.reportIsConsole = io.reportIsConsole && term.interactive();
    e.traceIsConsole = io.traceIsConsole && term.interactive();
    e.reportTrace("Map file been read_in OK!\n");
    console::twoToneBeepAlways(term);
  }
  struct Named {
    const char* kind;
    const char* name;
    bool (*read)(engine::Engine&, const char*);
  };
  // The chart files of the folder are read whole: a change of them that a
  // killed BIRTHIN left is finished or discarded first, and none begins
  // while they are read.
  platform::FolderLock chartLock;
  if (!platform::lockFileSetForReading("", chartLock)) {
    message(io.trace, big5::lit<"命盤檔的更改未完成，本資料夾無法寫入，不能補正">);
    return 1;
  }
  // TEXT, TASK, then DATA: the order of loading.
  const Named files[] = {{"TEXT", e.map.textFile, engine::readTextTable},
                         {"TASK", e.map.taskFile, engine::readTaskFile},
                         {"DATA", e.map.dataFile, engine::readDataFile}};
  for (const Named& f : files) {
    if (f.name[0] == 0) {
      // A run without one of its three files cannot make its report.
      e.fileError(std::string(big5::lit<"MAP 檔 ">) + shownMap + std::string(big5::lit<" 沒有指定 ">) +
                  f.kind + std::string(big5::lit<" 檔">));
      continue;
    }
    f.read(e, f.name);
  }
  chartLock.release();
  if (e.map.monitor) {
    e.screen->clear();
    e.reportTrace("loop=" + std::to_string(e.bza[engine::kLoopCell]) + "count=" +
                  std::to_string(e.bza[engine::kCountCell]));
    e.pause();
  }
  engine::runPasses(e);
  e.flushReport();
  // Every pass ran; a file that could not be read or saved still fails it.
  return e.fileFailed ? 1 : 0;
}

}  // namespace termgen
