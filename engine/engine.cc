#include "engine/engine.h"

#include <cstring>

#include "console/helpers.h"
#include "console/settings.h"

namespace engine {

Engine::Engine(const Profile& p, platform::ReportOut& reportOut, platform::ReportOut& traceOut)
    : profile(p), banner(console::societyBanner()), report(&reportOut), trace(&traceOut) {
  std::memset(bza, 0, sizeof bza);
  std::memset(&text, 0, sizeof text);
  std::memset(&tasks, 0, sizeof tasks);
  std::memset(&map, 0, sizeof map);
  line = ScriptLine();  // value-initialised: all zero
  pending.reserve(1 << 16);
}

void Engine::flushReport() {
  if (!pending.empty()) report->write(pending);
  pending.clear();
  report->flush();
}

namespace {

// A trace drawn on the console, where "\n" keeps the column: add the CR.
void drawTrace(console::Terminal& term, std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  term.write(shown);
  term.flush();
}

}  // namespace

void Engine::traceOut(std::string_view bytes) {
  flushReport();
  if (traceIsConsole && term) {
    drawTrace(*term, bytes);
    return;
  }
  trace->write(bytes);
  trace->flush();
}

void Engine::reportTrace(std::string_view bytes) {
  if (reportIsConsole && term) {
    flushReport();
    drawTrace(*term, bytes);
    return;
  }
  emit(bytes);
  flushReport();
}

void Engine::pause() {
  flushReport();
  if (term) console::pressAnyKey(*term);
}

}  // namespace engine
