#include "engine/readers.h"

#include <cstdio>
#include <cstring>

#include "platform/big5.h"
#include "platform/report.h"

namespace engine {
namespace {

constexpr bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Reads the next whitespace-separated word of `in`: its first `max` bytes
/// go to `out` (NUL-terminated), the rest of it is consumed.  False at the
/// end of the text.
bool nextWord(TextStream& in, char* out, int max) {
  int c = in.get();
  while (c >= 0 && isSpace(c)) c = in.get();
  if (c < 0) return false;
  int n = 0;
  while (c >= 0 && !isSpace(c)) {
    if (n < max) out[n++] = static_cast<char>(c);
    c = in.get();
  }
  out[n] = 0;
  return true;
}

}  // namespace

void cannotOpen(Engine& e, const char* kind, std::string_view name) {
  std::string msg(big5::lit<"無法開啟 ">);
  msg += kind;
  msg += big5::lit<" 檔 ">;
  msg += name.empty() ? std::string(big5::lit<"(未指定)">) : platform::blankControls(name);
  e.fileError(msg);
}

std::string_view wordOf(std::string_view line, int index) {
  size_t i = 0;
  for (int w = 0;; ++w) {
    while (i < line.size() && isSpace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) return {};
    const size_t start = i;
    while (i < line.size() && !isSpace(static_cast<unsigned char>(line[i]))) ++i;
    if (w == index) return line.substr(start, i - start);
  }
}

void copyField(char* field, int width, std::string_view s) {
  if (width <= 0) return;
  const size_t n = s.size() < static_cast<size_t>(width - 1) ? s.size() : size_t(width - 1);
  // A missing value is an empty view, whose data() may be null.
  if (n > 0) std::memcpy(field, s.data(), n);
  field[n] = 0;
}

void loadTermgenMap(TextStream& in, MapConfig& map) {
  char buf[160];
  while (const int n = in.getLine(buf, sizeof buf)) {
    const std::string_view line(buf, strnlen(buf, size_t(n)));
    char* field = nullptr;
    if (line.find("DATA") != line.npos) {
      field = map.dataFile;
    } else if (line.find("TEXT") != line.npos) {
      field = map.textFile;
    } else if (line.find("TASK") != line.npos) {
      field = map.taskFile;
    } else if (line.find("SHOW") != line.npos) {
      continue;  // a display position: TERMGEN takes no action on it
    } else if (line.find("MONI") != line.npos) {
      if (line.find(" ON") != line.npos) map.monitor = 1;
      continue;
    } else {
      continue;
    }
    const std::string_view name = wordOf(line, 1);
    if (!name.empty()) copyField(field, kFileNameField, name);
  }
}

int16_t loadData(Engine& e, TextStream& in) {
  int k = 0;
  if (e.profile.dataFormat == DataFormat::LinePieces) {
    char buf[10];
    for (; k < kCells; ++k) {
      const int n = in.getLine(buf, sizeof buf);
      if (n == 0) break;
      bool digits = false;
      const int16_t v = decimalValue(std::string_view(buf, strnlen(buf, size_t(n))), &digits);
      if (digits) e.bza[k] = v;
    }
    return static_cast<int16_t>(k);
  }
  // A stream of integers, read as a "%d" scan reads them.
  int c = in.get();
  for (; k < kCells; ++k) {
    while (c >= 0 && isSpace(c)) c = in.get();
    bool negative = false;
    if (c == '+' || c == '-') {
      negative = c == '-';
      c = in.get();
    }
    if (c < '0' || c > '9') break;
    uint16_t v = 0;
    while (c >= '0' && c <= '9') {
      v = static_cast<uint16_t>(v * 10u + unsigned(c - '0'));
      c = in.get();
    }
    if (negative) v = static_cast<uint16_t>(0u - v);
    e.bza[k] = static_cast<int16_t>(v);
  }
  e.bza[0] = 0;
  e.bza[3599] = 0;
  return static_cast<int16_t>(k);
}

int16_t loadText(Engine& e, TextStream& in) {
  const bool monitor = e.map.monitor != 0;
  const bool termgenTrace = e.profile.readerTrace == ReaderTrace::Termgen;
  if (monitor && !termgenTrace && e.screen) e.screen->clear();
  int k = 0;
  for (; k < e.profile.textEntries; ++k) {
    char* entry = e.text.entry[k];
    if (!nextWord(in, entry, e.profile.textWidth - 1)) break;
    if (monitor) {
      // TERMGEN traces its words on standard output, LUCKGEN on the error
      // stream.
      std::string trace = termgenTrace ? "=>" : "";
      trace += entry;
      trace += "\n";
      if (termgenTrace)
        e.reportTrace(trace);
      else
        e.traceOut(trace);
    }
  }
  if (monitor && termgenTrace) {
    std::string trace(big5::lit<"文字串共有 ">);
    trace += std::to_string(k);
    trace += big5::lit<"個。">;
    trace += "\n";
    e.reportTrace(trace);
    e.pause();
  }
  return static_cast<int16_t>(k);
}

int16_t loadTasks(Engine& e, TextStream& in) {
  const Profile& p = e.profile;
  TaskList& t = e.tasks;
  int k = 0;
  if (p.taskFormat == TaskFormat::WordPairs) {
    for (; k < p.taskEntries; ++k) {
      if (!nextWord(in, t.name[k], p.taskNameWidth - 1)) break;
      if (!nextWord(in, t.remark[k], p.taskRemarkWidth - 1)) t.remark[k][0] = 0;
    }
  } else {
    // "%29s %20[^\n]": a name word cut at 29 bytes (the rest of it is read
    // on), any white space, then up to 20 bytes of the line.
    int c = in.get();
    for (; k < p.taskEntries; ++k) {
      while (c >= 0 && isSpace(c)) c = in.get();
      if (c < 0) break;
      int n = 0;
      while (c >= 0 && !isSpace(c) && n < p.taskNameWidth - 1) {
        t.name[k][n++] = static_cast<char>(c);
        c = in.get();
      }
      t.name[k][n] = 0;
      while (c >= 0 && isSpace(c)) c = in.get();
      n = 0;
      while (c >= 0 && c != '\n' && n < p.taskRemarkWidth - 1) {
        t.remark[k][n++] = static_cast<char>(c);
        c = in.get();
      }
      t.remark[k][n] = 0;
    }
  }
  t.n = static_cast<int16_t>(k);
  if (e.map.monitor) {
    for (int j = 0; j < k; ++j) {
      char buf[kMaxTaskName + kMaxTaskRemark + 64];
      if (p.readerTrace == ReaderTrace::Termgen)
        std::snprintf(buf, sizeof buf, "%s:%s %s:%s\n", big5::lit<"派工檔">.data(), t.name[j],
                      big5::lit<"其他">.data(), t.remark[j]);
      else
        std::snprintf(buf, sizeof buf, "Task%d:%s %s%s\n", j, t.name[j],
                      big5::lit<"[註]">.data(), t.remark[j]);
      e.traceOut(buf);
      e.pause();
    }
  }
  return t.n;
}

bool readTermgenMapFile(const std::string& name, MapConfig& map) {
  TextStream in;
  if (!in.open(name)) return false;
  loadTermgenMap(in, map);
  return true;
}

namespace {

// Opens the file `name` of the MAP file's `kind` line and loads it; a name
// left empty or a file that cannot be opened gets the cannot-open message.
bool readNamedFile(Engine& e, const char* kind, const char* name,
                   int16_t (*load)(Engine&, TextStream&)) {
  TextStream in;
  if (!name[0] || !in.open(name)) {
    cannotOpen(e, kind, name);
    return false;
  }
  load(e, in);
  return true;
}

}  // namespace

bool readDataFile(Engine& e, const char* name) { return readNamedFile(e, "DATA", name, loadData); }
bool readTextTable(Engine& e, const char* name) { return readNamedFile(e, "TEXT", name, loadText); }
bool readTaskFile(Engine& e, const char* name) { return readNamedFile(e, "TASK", name, loadTasks); }

}  // namespace engine
