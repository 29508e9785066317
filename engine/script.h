// Script files as the runner meets them: each file is read and its lines
// parsed once, then run from memory on every pass and task repetition.  A
// file is read again only when it has changed on disk since (another file
// put in its place, or its size, contents time or status time changed), so
// a run sees the same lines it would see reading the file at every run.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/profile.h"
#include "engine/script_line.h"
#include "engine/text_stream.h"
#include "platform/files.h"

namespace engine {

/// One line of a script file as read.  Comment lines are not kept: they
/// do nothing.
struct ScriptStep {
  bool label = false;      // a label line, `number` its label
  int16_t number = 0;
  ScriptGroups groups;     // a statement line: its parse ...
  int16_t length = 0;      // ... and its text: `length` bytes at Script::texts[text]
  uint32_t text = 0;
};

struct Script {
  std::vector<ScriptStep> steps;
  std::string texts;  // the statement lines' texts, one after the other
  bool whole = true;  // all the file's lines are here (else the first ones)
};

/// Lines a script keeps in memory at most (a few megabytes); a longer file
/// is run by reading it again in parts of this many lines.
inline constexpr size_t kScriptPart = 16384;

/// Reads the script text of `in` line by line as the runner does (the
/// profile's line buffer, a NUL byte ending a line) and parses every line,
/// at most `maxSteps` of them: `out.whole` tells whether the text ended.
void readScript(TextStream& in, const Profile& profile, Script& out, size_t maxSteps = kScriptPart);

/// Puts statement step `s` of `script` into `line`, as parseScriptLine
/// would from its line.
void loadStep(const Script& script, const ScriptStep& s, ScriptLine& line);

/// The script files of one run, by the names the task list gives.
class ScriptCache {
 public:
  /// The script file `name` (exact or case-insensitive name), read now when
  /// it was not read before (under any name that finds it) or has changed
  /// since; null when it cannot be opened.  A file of more than kScriptPart
  /// lines is not kept: its Script is empty and not `whole`, and `path`
  /// (when given) is set to the file found, for the runner to read in
  /// parts.  The result stays valid until the next call.
  const Script* get(const char* name, const Profile& profile, std::string* path = nullptr);
  /// Files read so far (a file read again counts again).
  int reads() const { return reads_; }

 private:
  struct Entry {
    std::string path;  // the file's name as found (findFile)
    platform::FileStamp stamp;  // the file as it was when read
    Script script;
  };
  std::vector<Entry> entries_;
  int reads_ = 0;
};

}  // namespace engine
