#include "engine/engine.h"

#include <cstring>

namespace engine {

Engine::Engine(const Profile& p, platform::ReportOut& reportOut, platform::ReportOut& traceOut)
    : profile(p), report(&reportOut), trace(&traceOut) {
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

void Engine::traceOut(std::string_view bytes) {
  flushReport();
  if (traceIsConsole && screen) {
    screen->draw(bytes);
    return;
  }
  trace->write(bytes);
  trace->flush();
}

void Engine::reportTrace(std::string_view bytes) {
  if (reportIsConsole && screen) {
    flushReport();
    screen->draw(bytes);
    return;
  }
  emit(bytes);
  flushReport();
}

void Engine::pause() {
  flushReport();
  if (screen) screen->pause();
}

void Engine::fileError(std::string_view big5) {
  traceOut(platform::programMessage(profile.program, big5));
  fileFailed = true;
}

}  // namespace engine
