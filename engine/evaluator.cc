#include "engine/evaluator.h"

#include <cstring>
#include <string>

#include "engine/data_files.h"
#include "engine/relations.h"
#include "platform/big5.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "platform/report.h"
#include "platform/decimal.h"

namespace engine {
namespace {

constexpr int16_t wrap(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

/// A piece of report text being built, at most one text field long.
struct Piece {
  char bytes[kMaxTextField];
  int len = 0;
  int room;
  explicit Piece(const Profile& p) : room(p.textField - 1) {}
  void blanks(int n) {
    if (n > room - len) n = room - len;
    if (n <= 0) return;
    std::memset(bytes + len, ' ', static_cast<size_t>(n));
    len += n;
  }
  void add(std::string_view s) {
    size_t n = s.size();
    if (static_cast<int>(n) > room - len) n = static_cast<size_t>(room - len);
    std::memcpy(bytes + len, s.data(), n);
    len += static_cast<int>(n);
  }
  std::string_view view() const { return {bytes, static_cast<size_t>(len)}; }
};

void append(const Profile& p, ScriptLine& l, std::string_view s) {
  const int room = p.textField - 1 - l.length;
  if (room <= 0) return;
  const size_t n = s.size() < static_cast<size_t>(room) ? s.size() : static_cast<size_t>(room);
  std::memcpy(l.text + l.length, s.data(), n);
  l.length = static_cast<int16_t>(l.length + n);
  l.text[l.length] = 0;
}

void prepend(const Profile& p, ScriptLine& l, std::string_view s) {
  const int max = p.textField - 1;
  const int n = static_cast<int>(s.size()) < max ? static_cast<int>(s.size()) : max;
  const int keep = l.length < max - n ? l.length : max - n;
  std::memmove(l.text + n, l.text, static_cast<size_t>(keep));
  std::memcpy(l.text, s.data(), static_cast<size_t>(n));
  l.length = static_cast<int16_t>(n + keep);
  l.text[l.length] = 0;
}

/// The index A + [B], when A, B and the sum all index cells.
bool offsetCell(const Engine& e, int16_t a, int16_t b, int& out) {
  if (!Engine::cellOk(a) || !Engine::cellOk(b)) return false;
  out = a + e.bza[b];
  return Engine::cellOk(out);
}

/// The cell [x] points at, when x and [x] both index cells.
bool pointedCell(const Engine& e, int16_t x, int& out) {
  if (!Engine::cellOk(x)) return false;
  out = e.bza[x];
  return Engine::cellOk(out);
}

// Operation 'D': a number by the output mode, or the banner.
bool writeNumber(Engine& e, ScriptLine& l, int16_t a, int16_t b) {
  const int16_t mode = e.bza[kOutputModeCell];
  if (mode == kBannerMode) {
    append(e.profile, l, e.banner);
    return true;
  }
  if (!Engine::cellOk(a)) return false;
  char buf[16];
  const int16_t v = wrap(e.bza[a] + b);
  switch (mode) {
    case 13: append(e.profile, l, {buf, size_t(platform::formatInt(v, 3, buf))}); break;
    case 3: prepend(e.profile, l, {buf, size_t(platform::formatInt(v, 3, buf))}); break;
    case 14: append(e.profile, l, {buf, size_t(platform::formatInt(v, 4, buf))}); break;
    case 4: prepend(e.profile, l, {buf, size_t(platform::formatInt(v, 4, buf))}); break;
    default:
      if (b >= 900)
        append(e.profile, l, {buf, size_t(platform::formatInt(wrap(v - 900), 2, buf))});
      else
        prepend(e.profile, l, {buf, size_t(platform::formatInt(v, 2, buf))});
  }
  return true;
}

// Operation 'b': the text becomes [A] and n blanks, or n blanks and [A].
bool paddedNumber(Engine& e, ScriptLine& l, int16_t a, int16_t b) {
  if (!Engine::cellOk(a)) return false;
  char buf[16];
  const std::string_view num(buf, size_t(platform::formatInt(e.bza[a], 0, buf)));
  Piece piece(e.profile);
  if (b >= 900) {
    piece.add(num);
    piece.blanks(b - 899);
  } else {
    piece.blanks(b);
    piece.add(num);
  }
  std::memcpy(l.text, piece.bytes, size_t(piece.len));
  l.length = static_cast<int16_t>(piece.len);
  l.text[l.length] = 0;
  return true;
}

// Operation 'z': TextTable entry A with a layout chosen by B.
bool textEntry(Engine& e, ScriptLine& l, int16_t a, int16_t b) {
  if (!e.textOk(a)) return false;
  const std::string_view entry = e.entry(a);
  Piece piece(e.profile);
  if (e.profile.entryForms == EntryForms::Fields && b >= 100 && b <= 299) {
    int w = b >= 200 ? b - 200 : b - 100;
    if (w != 2 && w != 3 && w != 4 && w != 8 && w != 10) w = 6;
    const int pad = w - static_cast<int>(entry.size());  // a longer entry is not cut
    if (b >= 200) piece.blanks(pad);
    piece.add(entry);
    if (b < 200) piece.blanks(pad);
    prepend(e.profile, l, piece.view());
    return true;
  }
  piece.blanks(b >= 900 ? b - 899 : b);
  piece.add(entry);
  if (b >= 900)
    append(e.profile, l, piece.view());
  else
    prepend(e.profile, l, piece.view());
  return true;
}

// The relation operations: [R] = f([A], [B]).
bool relation(Engine& e, char op, int16_t a, int16_t b) {
  if (!Engine::cellOk(a) || !Engine::cellOk(b)) return false;
  int16_t* bza = e.bza;
  const int16_t x = bza[a], y = bza[b];
  int16_t& r = bza[e.profile.relationCell];
  switch (op) {
    case 'l': bza[kTenGodCell] = tenGod(x, y); return true;
    case 'g': bza[b] = mainStemOfBranch(x); return true;
    case 'c':
    case 'd': r = isLuBranch(x, y); return true;
    case 'y': r = isBladeBranch(x, y); return true;
    case 't': r = isNoblemanBranch(x, y); return true;
    case 'w': r = isLiteraryBranch(x, y); return true;
    case 'm': r = isHorseBranch(x, y); return true;
    case 'j': r = isRobberyBranch(x, y); return true;
    case 's': r = isPeachBranch(x, y); return true;
    case 'v': r = isLostSpiritBranch(x, y); return true;
    case 'r': r = branchPair(x, y); return true;
    case 'a': r = trigramChange(x, y); return true;
    case 'h':
      if (bza[kTrioCell] == 0) return false;
      r = branchTrio(bza[kTrioCell], x, y);
      return true;
    case 'n': bza[b] = mountainOf(x, 8); return true;
    case 'o': bza[b] = mountainOf(x, 0); return true;
  }
  return false;
}

// A conditional operation, carried out because every earlier group passed.
bool conditional(Engine& e, ScriptLine& l, RunState& run, LineOutcome& out, char op, int16_t a,
                 int16_t b) {
  int16_t* bza = e.bza;
  int i = 0;
  const bool ca = Engine::cellOk(a), cb = Engine::cellOk(b);
  switch (op) {
    case 'A': if (!ca) return false; bza[a] = b; return true;
    case 'H': if (!ca) return false; bza[a] = wrap(bza[a] + b); return true;
    case 'M': if (!ca) return false; bza[a] = wrap(bza[a] - b); return true;
    case 'X': if (!ca) return false; bza[a] = wrap(bza[a] * b); return true;
    case 'Y':
    case '%':
      if (!ca || b == 0 || (bza[a] == INT16_MIN && b == -1)) return false;
      bza[a] = op == 'Y' ? wrap(bza[a] / b) : wrap(bza[a] % b);
      return true;
    case 'F': if (!ca) return false; bza[a] = wrap(bza[a] + 1); return true;
    case 'G': if (!ca || !cb) return false; bza[a] = bza[b]; return true;
    case 'C': if (!ca || !cb) return false; bza[a] = wrap(bza[a] + bza[b]); return true;
    case 'I': if (!ca || !cb) return false; bza[a] = wrap(bza[a] - bza[b]); return true;
    case '=': if (!pointedCell(e, a, i)) return false; bza[i] = b; return true;
    case '!':
      if (!pointedCell(e, a, i) || !cb) return false;
      bza[i] = bza[b];
      return true;
    case '@':
      if (!ca || !pointedCell(e, b, i)) return false;
      bza[a] = bza[i];
      return true;
    case '&': if (!offsetCell(e, a, b, i)) return false; bza[i] = bza[kTrioCell]; return true;
    case '^': if (!offsetCell(e, a, b, i)) return false; bza[i] = wrap(bza[i] + 1); return true;
    case '+': if (!pointedCell(e, a, i)) return false; bza[i] = wrap(bza[i] + b); return true;
    case 'D': return writeNumber(e, l, a, b);
    case 'b': return paddedNumber(e, l, a, b);
    case 'z': return textEntry(e, l, a, b);
    case 'p':
      if (!ca) return false;
      append(e.profile, l,
             printTerm(bza[a], b, e.termBuffer, e.termScratch, e.profile.catalogue));
      return true;
    case 'J': out.jump = true; out.target = a; return true;
    case 'K':
      run.sought = a;
      out.jump = true;
      out.target = 999;
      return true;
    case 'Z': run.stop = true; return false;
    default: return relation(e, op, a, b);
  }
}

// Operation 'O': [k] = 0 for k = A..B; never passes.
void clearCells(Engine& e, int16_t a, int16_t b) {
  if (!Engine::cellOk(a) || !Engine::cellOk(b) || a > b) return;
  std::memset(e.bza + a, 0, sizeof(int16_t) * static_cast<size_t>(b - a + 1));
}

// A test: passes when true.  Inline: tests are most of the groups of a
// script.
inline bool test(const Engine& e, char op, int16_t a, int16_t b) {
  const int16_t* bza = e.bza;
  const bool ca = Engine::cellOk(a), cb = Engine::cellOk(b);
  int i = 0;
  switch (op) {
    case 'E': return ca && bza[a] == b;
    case 'N': return ca && bza[a] != b;
    case 'B': return ca && bza[a] > b;
    case 'S': return ca && bza[a] < b;
    case 'Q': return ca && cb && bza[a] == bza[b];
    case 'T': return ca && cb && bza[a] != bza[b];
    case 'P': return ca && cb && bza[a] > bza[b];
    case 'L': return ca && cb && bza[a] < bza[b];
    case '#': return offsetCell(e, a, b, i) && bza[i] == bza[kCompareCell];
    case '$': return offsetCell(e, a, b, i) && bza[i] != bza[kCompareCell];
    case '<': return offsetCell(e, a, b, i) && bza[i] < bza[kCompareCell];
    case '>': return offsetCell(e, a, b, i) && bza[i] > bza[kCompareCell];
    default: return false;
  }
}

// An unconditional operation, carried out whatever the earlier groups did;
// true when it passes.
bool unconditional(Engine& e, char op, int16_t a, int16_t b) {
  int16_t* bza = e.bza;
  switch (op) {
    case 'O': clearCells(e, a, b); return false;
    case 'x':
      if (!Engine::cellOk(a) || !e.textOk(b)) return false;
      bza[a] = platform::atoi16(e.entry(b));
      return true;
    case 'i': {
      if (!e.textOk(a) || !Engine::cellOk(b)) return false;
      const int n = platform::formatInt(bza[b], 0, e.text.entry[a]);  // at most 6 bytes
      e.text.entry[a][n] = 0;
      return true;
    }
    case 'U':
      if (saveData(e) && e.profile.saveReadsBack) readDataFile(e, e.map.dataFile);
      return e.profile.saveReadsBack;
    case 'u':
      saveText(e);
      return true;
    default: return false;
  }
}

}  // namespace

LineOutcome evaluateLine(Engine& e, ScriptLine& l, RunState& run) {
  LineOutcome out;
  int passed = 0;
  const Profile& p = e.profile;
  const int count = l.count < kGroups ? l.count : kGroups;
  for (int g = 0; g < count; ++g) {
    const char op = l.op[g];
    const int16_t a = l.a[g], b = l.b[g];
    if (!p.operations.contains(op)) continue;  // unknown letter: fails
    bool ok = false;
    switch (opClass(op)) {
      case OpClass::Test: ok = test(e, op, a, b); break;
      case OpClass::Unconditional: ok = unconditional(e, op, a, b); break;
      case OpClass::Conditional: ok = passed == g && conditional(e, l, run, out, op, a, b); break;
      case OpClass::None: break;
    }
    if (ok) ++passed;
  }
  out.print = passed >= count && passed > 0;
  return out;
}

}  // namespace engine
