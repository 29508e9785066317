#include "console/field_editor.h"

#include <string>

#include "console/idle.h"
#include "console/messages.h"
#include "console/text_fit.h"
#include "platform/big5.h"

namespace console {
namespace {

// Template character of position `k`: the last one beyond the template;
// 0 (every byte) for an empty template.
char classAt(std::string_view templ, size_t k) {
  if (templ.empty()) return 0;
  return k < templ.size() ? templ[k] : templ.back();
}

int clampCol(int col) { return col < 1 ? 1 : col > kCols ? kCols : col; }

// Cells from `col` to the right edge of the screen: [1, 80].
int roomFrom(int col) { return kCols - clampCol(col) + 1; }

// Cells of the message bar that lie on the screen.
int barCells(const EditorState& st) {
  int w = st.msgBarWidth;
  int room = roomFrom(st.msgBarLeft);
  return w < 0 ? 0 : w > room ? room : w;
}

void showInBar(const EditorState& st, Terminal& term, std::string_view text) {
  int cells = barCells(st);
  text = fitBig5(text, cells);
  term.gotoXY(st.msgBarLeft, st.msgBarRow);
  term.setColor(kHighlightFg, kHighlightBg);
  term.write(text);
  if (int(text.size()) < cells) term.write(std::string(size_t(cells) - text.size(), '_'));
  term.setColor(kFormFg, kFormBg);
  term.flush();
}

}  // namespace

void writeText(Terminal& term, std::string_view text) { term.write(text); }

void writeTextAt(Terminal& term, int16_t column, int16_t row, std::string_view text) {
  term.gotoXY(column, row);
  term.write(text);
}

void msgBarClear(const EditorState& st, Terminal& term) {
  term.gotoXY(st.msgBarLeft, st.msgBarRow);
  term.setColor(kFormFg, kFormBg);
  term.write(std::string(size_t(barCells(st)), '_'));
  term.flush();
}

void msgBarShow(const EditorState& st, Terminal& term, std::string_view text) {
  showInBar(st, term, text);
}

void msgBarShow2(const EditorState& st, Terminal& term, std::string_view first,
                 std::string_view second) {
  std::string both(first);
  both.append(second);
  showInBar(st, term, both);
}

void msgBarCentre(const EditorState& st, Terminal& term, std::string_view text) {
  int cells = barCells(st);
  int len = int(text.size());
  int col = st.msgBarLeft;
  if (len <= cells) {
    col += (cells - len) / 2;  // [0, cells / 2]
  } else {
    text = fitBig5(text, cells);
  }
  term.gotoXY(col, st.msgBarRow);
  term.setColor(kHighlightFg, kHighlightBg);
  term.write(text);
  term.setColor(kFormFg, kFormBg);
  term.flush();
}

void boxTextAt(Terminal& term, int16_t column, int16_t row, int16_t count,
               std::string_view text) {
  int room = roomFrom(column);
  int n = count < 0 ? 0 : count > room ? room : count;
  term.setColor(kHighlightFg, kHighlightBg);
  term.gotoXY(column, row);
  term.write(std::string(size_t(n), ' '));
  term.gotoXY(column, row);
  term.write(fitBig5(text, room));
  term.setColor(kFormFg, kFormBg);
}

void setInputMode(EditorState& st, [[maybe_unused]] Terminal& term, char letter) {
  // The Chinese input environment of a Linux terminal is the terminal's own
  // input method; there is nothing to ask of it, so only the request is kept.
  if (!st.profile.inputModeSwitch) return;
  if (letter != 'A' && letter != 'C' && letter != 'N') return;
  st.inputMode = letter;
  ++st.inputModeCalls;
}

bool classAdmits(char t, unsigned char b, bool first) {
  switch (t) {
    case '#': return b >= '0' && b <= '9';
    case 'A': return b >= 'A' && b <= 'Z';
    case 'L':
      if (b >= '0' && b <= '9') return true;
      if (b == ' ') return !first;
      return b != 0 && std::string_view(";:.,/?*-$#()'!").find(char(b)) != std::string_view::npos;
    case 'Q': return b != 0 && std::string_view("Yy1Nn0").find(char(b)) != std::string_view::npos;
    case 'W': return b > ' ' && b != 127;
    default: return true;
  }
}

bool classRefusesExtended(char t, int scan) { return t == 'W' && scan >= 0 && scan <= ' '; }

bool fieldClassOk(std::string_view text, std::string_view templ) {
  if (templ.empty()) return true;
  for (size_t k = 0; k < text.size(); ++k) {
    char t = classAt(templ, k);
    if (!classAdmits(t, static_cast<unsigned char>(text[k]), k == 0)) return false;
  }
  return true;
}

EditResult editField(EditorState& st, Terminal& term, std::string& value, const FieldSpec& f) {
  const EditorProfile& p = st.profile;
  const std::string_view templ = f.templ;
  const int16_t minLen = f.minLen, column = f.column, row = f.row;
  int16_t maxLen = f.maxLen;
  if (maxLen > kFieldMax) maxLen = kFieldMax;
  // The field never runs past the right edge of the screen.
  if (maxLen > roomFrom(column)) maxLen = int16_t(roomFrom(column));
  if (maxLen < 1) return EditResult::Done;
  // assign(1, ' ') rather than = " ": GCC 12 warns wrongly (-Wrestrict, its
  // bug 105329) about a one-character literal assigned to a std::string.
  if (p.emptyAsBlank && value.empty()) value.assign(1, ' ');
  const char pad = p.pad;

  // 1-2: edit pair, block cursor, the old value padded to the field's width.
  term.setColor(kEditFg, kEditBg);
  term.setCursorShape(CursorShape::Block);
  term.gotoXY(column, row);
  std::string_view shown = fitBig5(value, maxLen);
  term.write(shown);
  term.write(std::string(size_t(maxLen) - shown.size(), pad));
  term.gotoXY(column, row);
  term.flush();

  idleMark(st.idle, term);
  char buf[kFieldMax + 1] = {};  // typed bytes, zero-terminated
  int i = 0;                     // typing position, [0, maxLen]
  EditResult result = EditResult::Done;
  bool keepOld = false;
  bool running = true;
  int pending = -1;  // a key read ahead that is not part of a Chinese character

  auto refuse = [&] {
    if (p.twoToneRefusal) {
      twoToneBeepAlways(term);
    } else {
      term.write("\a\a");
    }
  };
  auto readKey = [&]() -> int {
    if (pending >= 0) {
      int k = pending;
      pending = -1;
      return k;
    }
    return term.getKey();
  };

  while (i < maxLen && running) {
    if (pending < 0) {
      if (!term.interactive()) {
        result = EditResult::Escape;  // no key can come: leave as with Esc
        break;
      }
      // The program ends on this answer; the field stays as it is shown.
      if (!waitKeyWithin(st.idle, term)) return EditResult::Idle;
    }
    term.setColor(kEditFg, kEditBg);
    int k = readKey();
    bool extended = false;
    if (k == 0) {  // extended key: its scan code is handled as a typed byte
      k = readKey();
      extended = true;
    }
    if (k < 0) {
      result = EditResult::Escape;
      break;
    }
    if (p.idleFromLastKey) idleMark(st.idle, term);
    if (extended && classRefusesExtended(classAt(templ, size_t(i)), k)) {
      refuse();
      term.flush();
      continue;
    }
    buf[i] = char(k);
    buf[i + 1] = 0;

    if (k == kKeyBackspace) {
      buf[i] = 0;
      if (i >= 1) {
        --i;
        buf[i] = 0;
        std::string erase = "\b";
        erase += pad;
        erase += pad;
        erase += "\b\b";
        term.write(erase);
      }
    } else if (k == kKeyEnter || k == '\n') {
      buf[i] = 0;
      if (i == 0 && !value.empty()) {
        keepOld = true;
        running = false;
      } else if (i == 0 && f.required) {
        msgBarCentre(st, term, big5::lit<"必須輸入資料,請勿空白!">);
        term.gotoXY(column, row);
      } else if (i > 0 && i < minLen) {
        msgBarCentre(st, term, big5::lit<"資料不足,請補足資料長度..">);
        term.gotoXY(column + i, row);
      } else {
        running = false;
      }
    } else if (k == kKeyEsc) {
      buf[i] = 0;
      result = EditResult::Escape;
      running = false;
    } else if (!extended && big5::isLead(static_cast<unsigned char>(k))) {
      // A Chinese character arrives as two key bytes; it is taken or refused
      // whole, so that no trail byte is ever read as a key of its own.
      int trail = -1;
      if (term.keyWaiting()) trail = term.getKey();
      if (trail >= 0 && !big5::isTrail(static_cast<unsigned char>(trail))) {
        pending = trail;
        trail = -1;
      }
      bool ok;
      if (trail < 0) {
        ok = fieldClassOk(std::string_view(buf, size_t(i) + 1), templ);
        if (ok) {
          term.write(std::string_view(buf + i, 1));
          ++i;
        }
      } else {
        ok = i + 2 <= maxLen;
        if (ok) {
          buf[i + 1] = char(trail);
          buf[i + 2] = 0;
          ok = fieldClassOk(std::string_view(buf, size_t(i) + 2), templ);
        }
        if (ok) {
          term.write(std::string_view(buf + i, 2));
          i += 2;
        }
      }
      if (!ok) {
        buf[i] = 0;
        refuse();
      }
    } else if (fieldClassOk(std::string_view(buf, size_t(i) + 1), templ)) {
      term.write(std::string_view(buf + i, 1));
      ++i;
    } else {
      buf[i] = 0;
      refuse();
    }
    term.flush();
  }

  // 6: the result, unless the edit ended with Esc.
  if (result != EditResult::Escape && !keepOld) value.assign(buf, size_t(i));
  // 7: blank the rest of the field.
  int len = int(value.size());
  if (len < maxLen) {
    term.gotoXY(column + len, row);
    term.write(std::string(size_t(maxLen - len), ' '));
  }
  term.flush();
  return result;
}

}  // namespace console
