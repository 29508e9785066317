#include "engine/script.h"

#include <cstring>

#include "platform/files.h"

namespace engine {
void readScript(TextStream& in, const Profile& profile, Script& out, size_t maxSteps) {
  out.steps.clear();
  out.texts.clear();
  out.whole = true;
  char buf[kMaxLineBuffer];
  ScriptLine line;
  for (;;) {
    if (out.steps.size() >= maxSteps) {
      out.whole = false;
      break;
    }
    const int n = in.getLine(buf, profile.lineBuffer);
    if (n == 0) break;
    size_t len = strnlen(buf, size_t(n));  // a NUL byte ends the line
    if (len > 0 && buf[len - 1] == '\n') --len;
    const std::string_view s(buf, len);
    const char first = len > 0 ? s[0] : 0;
    if (first == '/') continue;
    ScriptStep step;
    if (first == 'L') {
      step.label = true;
      step.number = labelNumber(s);
    } else {
      parseScriptLine(s, profile, line);
      step.groups = line;
      step.length = line.length;
      step.text = uint32_t(out.texts.size());
      out.texts.append(line.text, size_t(line.length));
    }
    out.steps.push_back(step);
  }
}

void loadStep(const Script& script, const ScriptStep& s, ScriptLine& line) {
  static_cast<ScriptGroups&>(line) = s.groups;
  line.length = s.length;
  std::memcpy(line.text, script.texts.data() + s.text, size_t(s.length));
  line.text[s.length] = 0;
}

const Script* ScriptCache::get(const char* name, const Profile& profile, std::string* found) {
  // The name is looked up anew every time, as an open would: a file that
  // went, or one of the exact name that came, is seen.
  const std::string path = platform::findFile(name);
  const std::optional<platform::FileStamp> stamp =
      path.empty() ? std::nullopt : platform::fileStamp(path);
  if (!stamp) return nullptr;
  if (found) *found = path;
  Entry* entry = nullptr;
  for (Entry& x : entries_)
    if (x.path == path) entry = &x;
  if (entry && entry->stamp == *stamp) return &entry->script;
  TextStream in;
  if (!in.open(path)) return nullptr;
  if (!entry) {
    entries_.emplace_back();
    entry = &entries_.back();
    entry->path = path;
  }
  entry->stamp = *stamp;
  readScript(in, profile, entry->script);
  if (!entry->script.whole) {  // too long to keep: the runner reads it in parts
    entry->script.steps = {};
    entry->script.texts = {};
  }
  ++reads_;
  return &entry->script;
}

}  // namespace engine
