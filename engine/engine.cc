#include "engine/engine.h"

#include <cstring>
#include <string>

#include "platform/big5.h"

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

std::string_view Engine::entry(int i) const {
  const char* s = text.entry[i];
  return {s, strnlen(s, static_cast<size_t>(profile.textWidth))};
}

void cannotOpen(Engine& e, const char* kind, std::string_view name) {
  std::string msg(big5::lit<"無法開啟 ">);
  msg += kind;
  msg += big5::lit<" 檔 ">;
  msg += name.empty() ? std::string(big5::lit<"(未指定)">) : platform::blankControls(name);
  e.fileError(msg);
}

}  // namespace engine
