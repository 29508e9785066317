// LUCKGEN's engine for the calendar lookups' monitor traces: its screen a
// virtual terminal, its trace stream (standard error) kept in memory.
#pragma once
#include <stdio.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "apps/luckgen/lookups.h"
#include "apps/engine_front/terminal_monitor.h"
#include "engine/engine.h"
#include "engine/profile.h"
#include "platform/report.h"
#include "tests/support/virtual_terminal.h"

namespace testing_support {

class MonitorRig {
 public:
  /// How the program runs: standard error shown on the console, standard
  /// error redirected (the pauses still wait on the console), or no
  /// console at all.
  enum class Setup { TraceOnConsole, TraceRedirected, NoConsole };

  explicit MonitorRig(Setup setup = Setup::TraceOnConsole)
      : stream_(open_memstream(&bytes_, &size_)), report_(stream_), trace_(stream_) {
    trace_.setConvert(false);
    e = std::make_unique<engine::Engine>(engine::kLuckgenProfile, report_, trace_);
    e->screen = setup == Setup::NoConsole ? nullptr : &screen_;
    e->traceIsConsole = setup == Setup::TraceOnConsole;
    io.engine = e.get();
    io.monitor = true;
  }
  ~MonitorRig() {
    e.reset();
    std::fclose(stream_);
    std::free(bytes_);
  }
  MonitorRig(const MonitorRig&) = delete;
  MonitorRig& operator=(const MonitorRig&) = delete;

  /// The bytes written on the trace stream so far ("\n" as CR LF).
  std::string traced() {
    trace_.flush();
    return std::string(bytes_, size_);
  }

  VirtualTerminal vt;
  std::unique_ptr<engine::Engine> e;
  luckgen::LuckIo io;  // monitor on, traces through `e`

 private:
  engine_front::TerminalMonitor screen_{vt};
  char* bytes_ = nullptr;
  size_t size_ = 0;
  FILE* stream_;
  platform::ReportOut report_, trace_;
};

}  // namespace testing_support
