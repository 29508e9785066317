#include "engine/script.h"

#include <cstring>

#include "platform/files.h"

namespace engine {
namespace {

bool sameTime(const timespec& x, const timespec& y) {
  return x.tv_sec == y.tv_sec && x.tv_nsec == y.tv_nsec;
}

// True when `now` is the status of the same, unchanged file as `then`.
bool unchanged(const struct stat& then, const struct stat& now) {
  return then.st_dev == now.st_dev && then.st_ino == now.st_ino &&
         then.st_size == now.st_size && sameTime(then.st_mtim, now.st_mtim) &&
         sameTime(then.st_ctim, now.st_ctim);
}

}  // namespace

void readScript(TextStream& in, const Profile& profile, Script& out) {
  out.steps.clear();
  out.texts.clear();
  char buf[kMaxLineBuffer];
  ScriptLine line;
  for (;;) {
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
      step.count = line.count;
      std::memcpy(step.op, line.op, sizeof step.op);
      std::memcpy(step.a, line.a, sizeof step.a);
      std::memcpy(step.b, line.b, sizeof step.b);
      step.mark = line.mark;
      step.length = line.length;
      step.text = uint32_t(out.texts.size());
      out.texts.append(line.text, size_t(line.length));
    }
    out.steps.push_back(step);
  }
}

void loadStep(const Script& script, const ScriptStep& s, ScriptLine& line) {
  line.count = s.count;
  std::memcpy(line.op, s.op, sizeof line.op);
  std::memcpy(line.a, s.a, sizeof line.a);
  std::memcpy(line.b, s.b, sizeof line.b);
  line.mark = s.mark;
  line.length = s.length;
  std::memcpy(line.text, script.texts.data() + s.text, size_t(s.length));
  line.text[s.length] = 0;
}

const Script* ScriptCache::get(const char* name, const Profile& profile) {
  // The name is looked up anew every time, as an open would: a file that
  // went, or one of the exact name that came, is seen.
  const std::string path = platform::findFile(name);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
  Entry* entry = nullptr;
  for (Entry& x : entries_)
    if (x.path == path) entry = &x;
  if (entry && unchanged(entry->st, st)) return &entry->script;
  TextStream in;
  if (!in.open(path)) return nullptr;
  if (!entry) {
    entries_.emplace_back();
    entry = &entries_.back();
    entry->path = path;
  }
  entry->st = st;
  readScript(in, profile, entry->script);
  ++reads_;
  return &entry->script;
}

}  // namespace engine
