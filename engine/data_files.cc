#include "engine/data_files.h"

#include <cstring>
#include <string>

#include "platform/big5.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "platform/report.h"
#include "platform/decimal.h"

namespace engine {
namespace {

std::string fileToWrite(const char* name) {
  const std::string found = platform::findFile(name);
  return found.empty() ? std::string(name) : found;
}

// Replaces the MAP file's `kind` file `name` with `bytes`; false, with the
// message and the run marked as failed, when it cannot be written.
bool writeSave(Engine& e, const char* kind, const char* name, const std::string& bytes) {
  if (platform::writeFileAtomic(fileToWrite(name), bytes)) return true;
  e.fileError(std::string(big5::lit<"無法寫入 ">) + kind + std::string(big5::lit<" 檔 ">) +
              platform::blankControls(name) + std::string(big5::lit<"，原檔保持不變">));
  return false;
}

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

int16_t loadData(Engine& e, TextStream& in) {
  int k = 0;
  if (e.profile.dataFormat == DataFormat::LinePieces) {
    char buf[10];
    for (; k < kCells; ++k) {
      const int n = in.getLine(buf, sizeof buf);
      if (n == 0) break;
      bool digits = false;
      const int16_t v = platform::atoi16(std::string_view(buf, strnlen(buf, size_t(n))), &digits);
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
  const bool termgenTrace = e.profile.readerTrace == ReaderTrace::InReport;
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

bool readDataFile(Engine& e, const char* name) { return readNamedFile(e, "DATA", name, loadData); }
bool readTextTable(Engine& e, const char* name) { return readNamedFile(e, "TEXT", name, loadText); }

bool saveData(Engine& e) {
  if (e.map.dataFile[0] == 0) {
    e.fileError(big5::lit<"沒有 DATA 檔可存入 bza">);
    return false;
  }
  std::string bytes;
  bytes.reserve(size_t(kCells) * 8);
  char buf[16];
  for (int k = 0; k < kCells; ++k) {
    bytes.append(buf, size_t(platform::formatInt(e.bza[k], 0, buf)));
    bytes += "\r\n";
  }
  return writeSave(e, "DATA", e.map.dataFile, bytes);
}

bool saveText(Engine& e) {
  if (e.map.textFile[0] == 0) {
    e.fileError(big5::lit<"沒有 TEXT 檔可存入文字串">);
    return false;
  }
  std::string bytes;
  for (int k = 0; k < e.profile.textEntries; ++k) {
    bytes.append(e.entry(k));
    bytes += "\r\n";
  }
  return writeSave(e, "TEXT", e.map.textFile, bytes);
}

void removeStaleSaves(const Engine& e) {
  for (const char* name : {e.map.dataFile, e.map.textFile})
    if (name[0] != 0) platform::removeStaleTemps(fileToWrite(name));
}

}  // namespace engine
