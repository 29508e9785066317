#include "engine/task_file.h"

#include <cstdio>

#include "platform/big5.h"

namespace engine {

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
      if (p.readerTrace == ReaderTrace::InReport)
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

bool readTaskFile(Engine& e, const char* name) {
  TextStream in;
  if (!name[0] || !in.open(name)) {
    cannotOpen(e, "TASK", name);
    return false;
  }
  loadTasks(e, in);
  return true;
}

}  // namespace engine
