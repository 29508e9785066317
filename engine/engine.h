// The state of one engine program: the cell array `bza`, the TextTable, the
// TaskList, the file names of the MAP file, the TermBuffer and where the
// report and the traces go.  One Engine lives for the whole run of TERMGEN
// or LUCKGEN; the program's main owns it and passes it to the modules.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/monitor.h"
#include "engine/profile.h"
#include "engine/script.h"
#include "engine/script_line.h"
#include "engine/terms.h"
#include "platform/report.h"

namespace engine {

/// The words of the TEXT file, entry k the k-th word; the profile says how
/// many entries and bytes are in use.
struct TextTable {
  char entry[kMaxTextEntries][kMaxTextWidth];
};

/// The script files of the TASK file, with their remarks.
struct TaskList {
  char name[kMaxTasks][kMaxTaskName];
  char remark[kMaxTasks][kMaxTaskRemark];
  int16_t n;  // entries read
};

/// The file names and the monitor switch of the MAP file (the ones the
/// engine itself uses; LUCKGEN keeps its further settings on its own).
struct MapConfig {
  char dataFile[kFileNameField];  // written back by 'U'
  char textFile[kFileNameField];  // written back by 'u'
  char taskFile[kFileNameField];
  int16_t monitor;                // 1: monitor mode (traces and key pauses)
  int16_t line;                   // the MAP line being read, from 1
  int16_t longNameLine;           // the first line whose file name was refused as too long, 0 none
};

struct Engine {
  /// A fresh engine: all cells 0, tables and names empty, monitor off, no
  /// banner.  `report` receives the report (standard output); `trace` the
  /// monitor traces and messages (standard error).  Both must outlive the
  /// engine.
  Engine(const Profile& profile, platform::ReportOut& report, platform::ReportOut& trace);

  const Profile& profile;
  int16_t bza[kCells];
  TextTable text;
  TaskList tasks;
  MapConfig map;
  TermBuffer termBuffer;   // the last term, four blanks after every 'p'
  TermBuffer termScratch;  // room for the bytes 'p' appends
  ScriptLine line;         // the statement line being evaluated
  ScriptCache scripts;     // the script files, each read once per run

  /// The society's banner line that 'D' and the page footer print (Big5),
  /// set by the program from its settings; it must outlive the engine.
  std::string_view banner;

  platform::ReportOut* report;
  platform::ReportOut* trace;
  /// The program's screen for the monitor's traces and key pauses; null
  /// when it has none (no pauses then).
  Monitor* screen = nullptr;
  /// True when the report stream is shown on that screen (standard output
  /// not redirected).
  bool reportIsConsole = false;
  /// True when the trace stream is shown on that screen (standard error
  /// not redirected): traces are then drawn through `screen`, so that they
  /// and the key pauses share one cursor.
  bool traceIsConsole = false;

  /// Report bytes not yet handed to `report` (written at the end of every
  /// script run and by flushReport).
  std::string pending;

  /// A file that the MAP or the TASK file names could not be read, or a
  /// save ('U', 'u') failed: the run goes on, and the program ends with
  /// exit code 1 after it, so that a batch file does not go on as if the
  /// report and the files were whole.
  bool fileFailed = false;

  /// Appends report bytes ("\n" for a line end).
  void emit(std::string_view bytes) { pending.append(bytes); }
  /// Hands the pending report bytes to the report stream.
  void flushReport();
  /// Writes a monitor trace or a message (Big5, "\n" line ends) on the
  /// trace stream, after the pending report (through `screen` when
  /// `traceIsConsole`).
  void traceOut(std::string_view bytes);
  /// Writes a monitor trace into the report stream and hands it on at once
  /// (TERMGEN's loading traces go to standard output with the report).
  /// When standard output is the screen itself, the trace is drawn through
  /// `screen` instead, so that it and the key pauses share one cursor.
  void reportTrace(std::string_view bytes);
  /// The monitor's press-any-key pause on the screen (nothing without one).
  void pause();
  /// Writes the program's message `big5` (programMessage) through traceOut
  /// and marks the run as one whose files failed (fileFailed).
  void fileError(std::string_view big5);
  /// The screen that traceOut draws on: `screen` when the trace stream is
  /// shown there, else null (the traces go to the trace stream, and a
  /// trace's place on the screen means nothing).
  Monitor* traceScreen() const { return traceIsConsole ? screen : nullptr; }

  /// True when `i` indexes a cell.
  static bool cellOk(int i) { return i >= 0 && i < kCells; }
  /// True when `i` indexes an entry of this profile's TextTable.
  bool textOk(int i) const { return i >= 0 && i < profile.textEntries; }
  /// TextTable entry `i` (textOk) up to its NUL.
  std::string_view entry(int i) const;
};

/// The message that the MAP file's `kind` file `name` cannot be opened (its
/// control bytes shown as blanks), on the trace stream; marks the run as
/// one whose files failed (Engine::fileFailed).
void cannotOpen(Engine& e, const char* kind, std::string_view name);

}  // namespace engine
