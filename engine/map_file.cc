#include "engine/map_file.h"

#include <cstring>
#include <string>

#include "platform/big5.h"

namespace engine {

MapKey mapKeyOf(std::string_view line, std::span<const MapKey> keys) {
  for (MapKey k : keys)
    if (line.find(mapKeyWord(k)) != std::string_view::npos) return k;
  return MapKey::None;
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

void applyMapLine(MapKey key, std::string_view line, const MapSyntax& syntax, MapConfig& map) {
  char* field = nullptr;
  switch (key) {
    case MapKey::Data: field = map.dataFile; break;
    case MapKey::Text: field = map.textFile; break;
    case MapKey::Task: field = map.taskFile; break;
    case MapKey::Moni:
      if (line.find(" ON") != std::string_view::npos) map.monitor = 1;
      return;
    default: return;
  }
  const std::string_view name = wordOf(line, 1);
  if (name.empty() && !syntax.emptyNameClears) return;
  if (!takeFileName(field, name) && map.longNameLine == 0) map.longNameLine = map.line;
}

void reportLongName(Engine& e, std::string_view shownMap) {
  if (e.map.longNameLine == 0) return;
  std::string msg(big5::lit<"MAP 檔 ">);
  msg += shownMap;
  msg += big5::lit<" 第 ">;
  msg += std::to_string(e.map.longNameLine);
  msg += big5::lit<" 行的檔名長過 24 個字元，不予採用">;
  e.fileError(msg);
}

bool takeFileName(char* field, std::string_view name) {
  if (name.size() > size_t(kFileNameField - 1)) {
    field[0] = 0;
    return false;
  }
  copyField(field, kFileNameField, name);
  return true;
}

namespace {

/// `piece` and the bytes of its last word that follow it in `in` (as many
/// as a file name field and one more), `in` left where it was; empty when
/// the word ends with the piece.
std::string nameGoingOn(TextStream& in, std::string_view piece) {
  const uint64_t at = in.offset();
  std::string s;
  for (int k = 0; k < kFileNameField; ++k) {
    const int c = in.get();
    if (c < 0 || isSpace(c)) break;
    s += static_cast<char>(c);
  }
  if (!in.seek(at) || s.empty()) return {};
  return std::string(piece) + s;
}

}  // namespace

void readMap(TextStream& in, const MapSyntax& syntax, MapConfig& map,
             const MapLineHandler& onLine) {
  char buf[kMaxMapLineBuffer];
  const int size = syntax.lineBuffer < kMaxMapLineBuffer ? syntax.lineBuffer : kMaxMapLineBuffer;
  int16_t next = 1;  // the line the next piece belongs to
  while (const int n = in.getLine(buf, size)) {
    std::string_view line(buf, strnlen(buf, size_t(n)));
    map.line = next;
    if (!line.empty() && line.back() == '\n') {
      line.remove_suffix(1);
      if (next < INT16_MAX) ++next;
    }
    const MapKey key = mapKeyOf(line, syntax.keys);
    if (key == MapKey::None) continue;
    // A name that reaches the end of a piece of a longer line goes on in
    // the next piece: the line is given with the whole name (looked at, not
    // read), so that no part of a name stands for it.
    std::string whole;
    if (n == size - 1 && line.size() == size_t(n) && line.back() != '\n') {
      const std::string_view name = wordOf(line, 1);
      if (!name.empty() && name.data() + name.size() == line.data() + line.size())
        whole = nameGoingOn(in, line);
    }
    const std::string_view given = whole.empty() ? line : std::string_view(whole);
    if (onLine)
      onLine(key, given);
    else
      applyMapLine(key, given, syntax, map);
  }
}

bool readMapFile(const std::string& name, const MapSyntax& syntax, MapConfig& map,
                 const MapLineHandler& onLine) {
  TextStream in;
  if (!in.open(name)) return false;
  readMap(in, syntax, map, onLine);
  return true;
}

}  // namespace engine
