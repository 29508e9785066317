#include "engine/runner.h"

#include <cstring>

#include "engine/evaluator.h"
#include "engine/script_line.h"
#include "platform/big5.h"
#include "platform/report.h"

namespace engine {
namespace {

constexpr int kFooterColumn = 60;   // the banner starts after 60 columns
constexpr int kFooterMaxText = 55;  // a longer text puts the banner on a line of its own
constexpr int kFooterEvery = 25;    // "*" lines counted before a footer is due
constexpr size_t kFlushAt = 1 << 16;

void footer(Engine& e, int textLength) {
  static constexpr char kBlanks[kFooterColumn + 1] =
      "                                                            ";
  static_assert(sizeof kBlanks == kFooterColumn + 1);
  if (textLength <= kFooterMaxText) {
    e.emit(std::string_view(kBlanks, size_t(kFooterColumn - textLength)));
  } else {
    e.emit("\n");
    e.emit(std::string_view(kBlanks, kFooterColumn));
  }
  e.emit(e.banner);
}


// Runs the lines of `script` (all of a file, or its next part) once.
void runSteps(Engine& e, const Script& script, RunState& run) {
  ScriptLine& line = e.line;
  const bool footers = e.profile.pageFooter;
  for (const ScriptStep& step : script.steps) {
    if (run.stop) break;
    if (step.label) {
      if (run.skipping && step.number == run.sought) {
        run.skipping = false;
        run.sought = 0;
      }
      continue;
    }
    if (run.skipping) continue;
    loadStep(script, step, line);
    const LineOutcome out = evaluateLine(e, line, run);
    if (out.print) {
      e.emit(std::string_view(line.text, size_t(line.length)));
      if (line.mark == '*') {
        if (footers && e.bza[kOutputModeCell] == kBannerMode && run.footerCounter >= kFooterEvery) {
          footer(e, line.length);
          run.footerCounter = 0;
        } else {
          ++run.footerCounter;
        }
        e.emit("\n");
      } else if (line.mark == '!') {
        if (footers && e.bza[kOutputModeCell] == kBannerMode) footer(e, line.length);
        e.emit("\f\n");
      }
      if (e.pending.size() >= kFlushAt) e.flushReport();
    }
    if (out.jump) run.skipping = out.target == 999;
  }
  e.flushReport();
}

// Runs the script text of `in` from where it stands, in parts of
// kScriptPart lines, going on with `run`.
void runParts(Engine& e, TextStream& in, RunState& run) {
  Script part;
  do {
    readScript(in, e.profile, part);
    runSteps(e, part, run);
  } while (!part.whole && !run.stop);
}

}  // namespace

void runScriptStream(Engine& e, TextStream& in) {
  RunState run;
  runParts(e, in, run);
}

bool runScript(Engine& e, const char* name) {
  std::string path;
  const Script* script = e.scripts.get(name, e.profile, &path);
  TextStream in;
  if (script && !script->whole && !in.open(path)) script = nullptr;
  if (!script) {
    // A TASK entry holds any byte.
    e.fileError(std::string(big5::lit<"無法開啟腳本檔 ">) + platform::blankControls(name));
    return false;
  }
  RunState run;
  if (script->whole)
    runSteps(e, *script, run);
  else
    runParts(e, in, run);  // a file too long to keep, read again in parts
  return true;
}

void runTaskList(Engine& e) {
  for (int j = 0; j < e.tasks.n; ++j) {
    int16_t k = 0;
    for (;;) {
      runScript(e, e.tasks.name[j]);
      ++k;
      if (!e.profile.taskRepeat) break;
      const int16_t repeat = e.bza[kRepeatCountCell];
      if (repeat <= 0) break;
      if (k >= repeat || k > 11) {
        e.bza[kRepeatCountCell] = 0;
        break;
      }
      e.bza[kRepeatIndexCell] = k;
    }
  }
}

void runPasses(Engine& e) {
  if (e.bza[kCountCell] > 0) e.bza[kLoopCell] = 0;
  int16_t p = 0;
  do {
    runTaskList(e);
    ++p;
    e.bza[kLoopCell] = p;
  } while (p < e.bza[kCountCell]);
}

}  // namespace engine
