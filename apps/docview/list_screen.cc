#include "apps/docview/list_screen.h"

#include <string>

#include "apps/docview/screen_text.h"
#include "console/colors.h"
#include "console/keys.h"
#include "console/settings.h"
#include "console/text_fit.h"
#include "platform/big5.h"

namespace docview {
namespace {

using console::Terminal;

void drawEntry(Terminal& t, int row, const std::string& line, IndexForm form, bool selected) {
  std::string shown = entryDisplay(line, form);
  if (shown.size() < size_t(kEntryMax)) shown.append(size_t(kEntryMax) - shown.size(), ' ');
  t.gotoXY(1, row + 1);
  t.setColor(console::kWhite, selected ? console::kRed : console::kCyan);
  t.write(shown);
  t.setColor(console::kWhite, console::kCyan);
}

void showTopNote(DocviewState& st) {
  showIndexBar(st);
  console::msgBarCentre(st.editor, st.term, big5::lit<"!! 檔案開頭 !!">);
}

// A row of the help box: the text between the side borders, padded to the
// box's inner width.
std::string boxRow(std::string_view text) {
  constexpr size_t kInner = 74;
  std::string s(big5::lit<"│">);
  std::string_view fit = console::fitBig5(text, int(kInner));
  s.append(fit);
  s.append(kInner - fit.size(), ' ');
  s.append(big5::lit<"│">);
  return s;
}

std::string borderRow(std::string_view left, std::string_view fill, std::string_view right) {
  std::string s(left);
  for (int i = 0; i < 37; ++i) s.append(fill);
  s.append(right);
  return s;
}

// Two columns of the help box: the left one 40 cells wide.
std::string twoColumns(std::string_view left, std::string_view right) {
  std::string s(console::fitBig5(left, 40));
  s.append(40 - s.size(), ' ');
  s.append(right);
  return s;
}

}  // namespace

void fourNoteTune(Terminal& term, int a, int b) {
  platform::Speaker& sp = term.speaker();
  sp.tone(261, a);
  sp.tone(440, a);
  sp.tone(261, a);
  sp.tone(349, b);
  sp.silence();
}

void clearAndHeader(Terminal& t) {
  t.setColor(console::kWhite, console::kCyan);
  t.clearScreen();
  t.gotoXY(1, 24);
  t.setColor(console::kWhite, console::kMagenta);
  t.write(big5::lit<"【索引】">);
  t.setColor(console::kWhite, console::kBlue);
  t.write(big5::lit<"[←↑↓→:選擇]  Enter:讀檔   Esc:回頭   Q:結束   B:鈴聲        ">);
  t.setColor(console::kWhite, console::kMagenta);
  t.write(big5::lit<"【青巖】">);
  t.setColor(console::kWhite, console::kCyan);
}

void showIndexBar(DocviewState& st) {
  console::msgBarShow2(st.editor, st.term, big5::lit<"索引檔:">,
                       screenText(st.indexName, int(st.indexName.size())));
}

int16_t listIndex(DocviewState& st, std::string& chosen) {
  Terminal& t = st.term;
  int32_t count = countEntries(st.indexName);
  if (count <= 0) return kListQuit;
  if (st.listTop < 1 || st.listTop > count) st.listTop = 1;

  std::string page[kPageRows];
  int rows = 0;  // entries on the page, [1, 22]
  auto load = [&] {
    rows = readEntries(st.indexName, st.listTop, kPageRows, page);
    if (st.listRow > rows) st.listRow = int16_t(rows);
    if (st.listRow < 1) st.listRow = 1;
  };
  auto draw = [&] {
    clearAndHeader(t);
    for (int i = 1; i <= rows; ++i) drawEntry(t, i, page[i - 1], st.form, i == st.listRow);
    if (rows < kPageRows) {
      t.gotoXY(1, rows + 2);
      t.setColor(console::kWhite, console::kRed);
      t.write(big5::lit<"《索引檔結束》">);
      t.setColor(console::kWhite, console::kCyan);
    }
    showIndexBar(st);
  };
  auto select = [&](int row) {
    drawEntry(t, st.listRow, page[st.listRow - 1], st.form, false);
    st.listRow = int16_t(row);
    drawEntry(t, st.listRow, page[st.listRow - 1], st.form, true);
  };
  auto newPage = [&](int32_t top, bool lastRow) {
    st.listTop = int16_t(top < 1 ? 1 : top);
    st.listRow = 1;
    load();
    if (lastRow) st.listRow = int16_t(rows);
    draw();
  };

  load();
  draw();
  if (!st.listNote.empty()) {
    console::msgBarCentre(st.editor, t, st.listNote);
    st.listNote.clear();
  }
  for (;;) {
    t.flush();
    int k = -1, scan = -1;
    bool wheel = false;  // a wheel notch moves the bar as Up or Down does
    for (console::MouseEvent ev; t.waitInput(-1) && !t.keyWaiting() && t.pollMouse(ev);) {
      if (ev.wheel == 0) continue;
      k = 0;
      scan = ev.wheel < 0 ? console::kScanUp : console::kScanDown;
      wheel = true;
      break;
    }
    if (!wheel) {
      k = t.getKey();
      if (k == 0) {
        scan = t.getKey();
        if (scan < 0) return kListQuit;
      }
    }
    if (k < 0) return kListQuit;  // no key will ever come
    bool more = int32_t(st.listTop) + kPageRows <= count;  // entries follow the page
    bool moved = true;
    bool top = false;  // "!! 檔案開頭 !!" after the bar
    if (scan == console::kScanDown) {
      if (st.listRow < rows) select(st.listRow + 1);
      else if (st.listRow == kPageRows && more) newPage(st.listTop + kPageRows, false);
    } else if (scan == console::kScanUp) {
      if (st.listRow > 1) select(st.listRow - 1);
      else if (st.listTop > 1) newPage(st.listTop - kPageRows, true);
      else top = true;
    } else if (scan == console::kScanPgDn || scan == console::kScanRight || k == ' ') {
      if (more) newPage(st.listTop + kPageRows, false);
      else if (st.listRow != rows) select(rows);
    } else if (scan == console::kScanPgUp || scan == console::kScanLeft) {
      if (st.listTop > 1) newPage(st.listTop - kPageRows, false);
      else top = true;
    } else if (scan == console::kScanHome) {
      newPage(1, false);
      top = true;
    } else if (scan == console::kScanEnd) {
      newPage(count - (kPageRows - 1), true);
    } else {
      moved = false;
      if (k == console::kKeyEnter) {
        EntryKind kind = parseEntry(page[st.listRow - 1], st.form, chosen);
        if (kind != EntryKind::None) return int16_t(kind);
      } else if (k == console::kKeyEsc) {
        return kListUp;
      } else if (k == 'Q' || k == 'q') {
        return kListQuit;
      } else {
        console::skipBig5Trail(t, k);  // the second byte of a typed Chinese character is no key
      }
      // B (the bell switch of the header) and every other key change nothing.
    }
    if (moved) {
      if (top) showTopNote(st); else showIndexBar(st);
    }
  }
}

void showHelp(Terminal& t) {
  using big5::lit;
  std::string banner = std::string(lit<"DOCVIEW 文件閱讀程式  版本 1.0    ">) +
                       std::string(console::societyBbsLine());
  std::string rows[21] = {
      borderRow(lit<"╭">, lit<"─">, lit<"╮">),
      boxRow(banner),
      borderRow(lit<"├">, lit<"─">, lit<"┤">),
      boxRow(lit<" 本程式由學會提供會員閱讀隨附的文件之用, 文件內容僅供參考, 學會不">),
      boxRow(lit<" 負任何責任.  文件與程式之著作權屬於原作者, 請勿任意修改或轉載,">),
      boxRow(lit<" 轉載或引用請註明出處.">),
      boxRow(lit<" 用法: DOCVIEW [索引檔] ←┘">),
      boxRow(lit<" 本程式依序在目前的目錄中尋找下列索引檔:">),
      boxRow(lit<"  (1) NDX.REF      格式如下例: 檔名在 1-8 欄, 副檔名從第 10 欄起">),
      boxRow(lit<"  (2) files.bbs    BBS 檔案索引的格式: 檔名.副檔名 說明">),
      boxRow(lit<"  (3) descript.ion 4DOS 目錄說明檔的格式: 檔名.副檔名 說明">),
      boxRow(lit<"  以 / 開頭的一行是註解, 不列出.">),
      boxRow(twoColumns(lit<" ---------- NDX.REF 範例 ----------">, lit<"都找不到時, 本程式以目錄中的">)),
      boxRow(twoColumns(lit<" // 以 / 開頭的是註解">, lit<"*.DOC *.TXT *.ME 與 README*">)),
      boxRow(twoColumns(lit<" ..           <DIR>   回到上一層">, lit<"等文件, 自動建立索引檔">)),
      boxRow(twoColumns(lit<" ABC          <DIR>   ABC  目錄">, lit<"DOC.DIR, 依名稱排序.">)),
      boxRow(twoColumns(lit<" ABC-2        <DIR>   ABC-2 目錄">, lit<"目錄要有寫入的權限, 否則">)),
      boxRow(twoColumns(lit<" TEXT0001 DOC         文章一">, lit<"請自行製作索引檔.">)),
      boxRow(twoColumns(lit<" TEXT0002 DOC         文章二">, "")),
      boxRow(lit<" ----------------------------------">),
      borderRow(lit<"╰">, lit<"─">, lit<"╯">),
  };
  t.setColor(console::kWhite, console::kCyan);
  for (int r = 0; r < 21; ++r) {
    t.gotoXY(1, r + 1);
    t.write(rows[r]);
  }
}

}  // namespace docview
