#include "apps/engine_front/terminal_monitor.h"

#include <string>

#include "console/messages.h"

namespace engine_front {

void TerminalMonitor::draw(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    if (c == '\n') shown += '\r';
    shown += c;
  }
  term_.write(shown);
  term_.flush();
}

void TerminalMonitor::clear() { term_.clearScreen(); }

void TerminalMonitor::pause() { console::pressAnyKey(term_); }

void TerminalMonitor::waitKey() {
  term_.flush();
  term_.getKey();
}

engine::Monitor::Place TerminalMonitor::where() const { return {term_.whereX(), term_.whereY()}; }

void TerminalMonitor::moveTo(Place p) { term_.gotoXY(p.col, p.row); }

}  // namespace engine_front
