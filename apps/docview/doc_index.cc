#include "apps/docview/doc_index.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "apps/docview/screen_text.h"
#include "console/text_fit.h"
#include "platform/big5.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "platform/textfile.h"

namespace docview {
namespace {

constexpr const char* kDocDir = "DOC.DIR";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char upper(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

bool equalNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string upperCopy(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = upper(c);
  return u;
}

// The word that starts at or after `from` (blanks skipped), and where it
// ends.  A word that starts with a double quote runs to the closing quote
// and is returned without the quotes.
std::string_view wordAt(std::string_view s, size_t from, size_t* end = nullptr) {
  size_t i = from;
  while (i < s.size() && isBlank(s[i])) ++i;
  if (i < s.size() && s[i] == '"') {
    size_t close = s.find('"', i + 1);
    if (close == std::string_view::npos) close = s.size();
    if (end) *end = close < s.size() ? close + 1 : close;
    return s.substr(i + 1, close - i - 1);
  }
  size_t j = i;
  while (j < s.size() && !isBlank(s[j])) ++j;
  if (end) *end = j;
  return s.substr(i, j - i);
}

// The length of the character at byte `i` of `name`: 2 for a Big5 pair,
// 1 else.  A '\\' of length 1 is a path separator; one that is the second
// byte of a pair (許 is B3 5C) is part of its character.
size_t charLength(std::string_view name, size_t i) {
  return big5::isLead(static_cast<unsigned char>(name[i])) && i + 1 < name.size() &&
                 big5::isTrail(static_cast<unsigned char>(name[i + 1]))
             ? 2
             : 1;
}

std::string dosPath(std::string_view name) {
  std::string n(name);
  for (size_t i = 0; i < n.size(); i += charLength(name, i))
    if (n[i] == '\\') n[i] = '/';
  return n;
}

bool blankAt(std::string_view s, size_t i) { return i >= s.size() || isBlank(s[i]); }

// The bytes of an index line that are kept: far more than an entry shows
// or a long name in quotes holds; the rest of a longer line is passed over.
constexpr size_t kIndexLineMax = 4096;

// A column-form entry that starts (after blanks) with a double quote: a
// long name, which DOC.DIR writes in quotes and which is taken whole.
bool quotedEntry(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && isBlank(line[i])) ++i;
  return i < line.size() && line[i] == '"';
}

// The DOC.DIR group of a file name: 0 DOC, 1 TXT, 2 ME, 3 README, -1 none.
int docGroup(std::string_view name) {
  size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) {
    std::string_view ext = name.substr(dot + 1);
    if (equalNoCase(ext, "DOC")) return 0;
    if (equalNoCase(ext, "TXT")) return 1;
    if (equalNoCase(ext, "ME")) return 2;
  }
  if (name.size() >= 6 && equalNoCase(name.substr(0, 6), "README")) return 3;
  return -1;
}

// A name DOC.DIR can hold at all: no control bytes, no double quote, and
// no backslash of its own (which an index's reader takes for a DOS path's
// "/"; a Big5 character's second byte 0x5C is none).
bool listable(std::string_view name) {
  if (name.empty() || name[0] == '.') return false;  // hidden files stay hidden
  for (size_t i = 0; i < name.size(); i += charLength(name, i)) {
    const unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F || c == '"' || c == '\\') return false;
  }
  return true;
}

struct Listed {
  int group;
  std::string key;  // NAME and EXT upper-cased, as DIR /ON compares them
  std::string name;
  long long size;
};

}  // namespace

std::string standardIndex() {
  for (const char* n : {"NDX.REF", "FILES.BBS", "DESCRIPT.ION"}) {
    std::string real = platform::findFile(n);
    if (!real.empty() && platform::isReadableFile(real)) return real;
  }
  return "";
}

std::string docDirLine(std::string_view name, long long size) {
  char desc[32];
  std::snprintf(desc, sizeof desc, "%10lld", size);
  // The 8.3 column form, kept whenever parseEntry reads the name back.
  size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  std::string_view ext = dot == std::string_view::npos ? "" : name.substr(dot + 1);
  bool simple = !base.empty() && base.size() <= 8 && ext.size() <= 3 &&
                ext.find('.') == std::string_view::npos &&
                name.find_first_of(" \t") == std::string_view::npos;
  if (simple) {
    char line[64];
    std::snprintf(line, sizeof line, "%-8.*s %-3.*s      %s", int(base.size()), base.data(),
                  int(ext.size()), ext.data(), desc);
    std::string back;
    if (parseEntry(line, IndexForm::Column, back) == EntryKind::File && back == name)
      return line;
  }
  // Any other name: in double quotes, which parseEntry takes whole.
  std::string line = "\"";
  line.append(name);
  line.append("\"  ");
  line.append(desc);
  return line;
}

BuildResult buildDocDir() {
  std::vector<platform::DirEntry> entries;
  if (!platform::listDir(".", entries)) return BuildResult::ListFailed;
  std::vector<Listed> files;
  for (const auto& e : entries) {
    if (!e.isRegular || !listable(e.name)) continue;
    int g = docGroup(e.name);
    if (g < 0) continue;
    size_t dot = e.name.rfind('.');
    std::string key = upperCopy(std::string_view(e.name).substr(0, dot));
    key += '\0';
    if (dot != std::string::npos) key += upperCopy(std::string_view(e.name).substr(dot + 1));
    files.push_back({g, key, e.name, e.size});
  }
  if (files.empty()) return BuildResult::NoDocuments;
  std::sort(files.begin(), files.end(), [](const Listed& a, const Listed& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.key != b.key) return a.key < b.key;
    return a.name < b.name;
  });
  std::string text;
  for (const auto& f : files) {
    text += docDirLine(f.name, f.size);
    text += '\n';
  }
  std::string path = platform::findFile(kDocDir);
  if (path.empty()) path = kDocDir;
  platform::removeStaleTemps(path);  // of a run killed while writing it
  if (!platform::writeFileAtomic(path, platform::toDosText(text))) return BuildResult::WriteFailed;
  return BuildResult::Built;
}

IndexForm detectFormat(const std::string& indexName) {
  platform::TextReader r;
  if (!r.open(indexName)) return IndexForm::Column;
  std::string line;
  while (r.getLine(line, kIndexLineMax)) {
    if (line.find("//") != std::string::npos) continue;
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    // A quoted first word is a long name of DOC.DIR's column form.
    if (i < line.size() && line[i] == '"') return IndexForm::Column;
    std::string_view first = wordAt(line, 0);
    if (!first.empty() && first[0] != '.' && first.find('.') != std::string_view::npos)
      return IndexForm::Name;
    return IndexForm::Column;
  }
  return IndexForm::Column;
}

int32_t countEntries(const std::string& indexName) {
  platform::TextReader r;
  if (!r.open(indexName)) return -1;
  std::string line;
  int32_t n = 0;
  while (r.getLine(line, kIndexLineMax) && n < INT16_MAX)
    if (line.empty() || line[0] != '/') ++n;
  return n;
}

int readEntries(const std::string& indexName, int32_t first, int count, std::string* out) {
  platform::TextReader r;
  if (!r.open(indexName) || count <= 0) return 0;
  std::string line;
  int32_t n = 0;
  int got = 0;
  while (got < count && r.getLine(line, kIndexLineMax)) {
    if (!line.empty() && line[0] == '/') continue;
    if (++n < first) continue;
    // A name in double quotes (DOC.DIR's long names) is kept whole however
    // long; the screen shows the entry cut as any other.
    if (quotedEntry(line)) out[got++] = line;
    else out[got++] = std::string(console::fitBig5(line, kEntryMax));
  }
  return got;
}

std::string entryDisplay(std::string_view line, IndexForm form) {
  if (form == IndexForm::Column) return screenText(line, kEntryMax);
  size_t end = 0;
  wordAt(line, 0, &end);
  size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  std::string_view name = line.substr(start, end - start);  // quotes kept as written
  std::string_view rest = line.substr(end);
  while (!rest.empty() && isBlank(rest.front())) rest.remove_prefix(1);
  std::string shown(name);
  if (shown.size() < 13) shown.append(13 - shown.size(), ' ');
  shown.append("   ");
  shown.append(rest);
  return screenText(shown, kEntryMax);
}

EntryKind parseEntry(std::string_view line, IndexForm form, std::string& name) {
  name.clear();
  if (form == IndexForm::Name) {
    std::string_view first = wordAt(line, 0);
    if (first.empty()) return EntryKind::None;
    name = dosPath(first);
    return platform::fileExists(name) ? EntryKind::File : EntryKind::Directory;
  }
  if (quotedEntry(line)) {
    size_t close = 0;
    std::string_view quoted = wordAt(line, 0, &close);
    if (quoted.empty()) return EntryKind::None;
    name = dosPath(quoted);
    // "<DIR>" counts after the name only: a name may hold the letters.
    return line.substr(close).find("DIR>") != std::string_view::npos ? EntryKind::Directory
                                                                      : EntryKind::File;
  }
  std::string_view part = line.substr(0, line.size() < 18 ? line.size() : 18);
  size_t end = 0;
  std::string_view first = wordAt(part, 0, &end);
  if (first.empty()) return EntryKind::None;
  if (line.find("DIR>") != std::string_view::npos) {
    name = dosPath(first);
    return EntryKind::Directory;
  }
  if (blankAt(part, 10) && blankAt(part, 15)) {
    name = dosPath(first);
    return EntryKind::File;
  }
  // The extension area: nine characters after the blanks that follow the name.
  size_t a = end;
  while (a < line.size() && isBlank(line[a])) ++a;
  std::string_view area = line.substr(a, 9);
  std::string_view ext = wordAt(area, 0);
  std::string full(first);
  full += '.';
  full.append(ext);
  name = dosPath(full);
  return EntryKind::File;
}

}  // namespace docview
