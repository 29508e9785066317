// The index list of DOCVIEW: a page of 22 entries with a selection bar, the
// header line, the help screen and the program's four-note tune.
#pragma once
#include <cstdint>
#include <string>

#include "apps/docview/docview_state.h"

namespace docview {

/// listIndex results.  ORDER: 1 and 2 are EntryKind's values.
constexpr int16_t kListQuit = 0, kListDirectory = 1, kListDocument = 2, kListUp = 45;

/// 261 Hz for a ms, 440 Hz for a ms, 261 Hz for a ms, 349 Hz for b ms,
/// then silence.  Always sounds.
void fourNoteTune(console::Terminal& term, int a, int b);

/// Clears the screen in white on cyan and draws the header on row 24.
void clearAndHeader(console::Terminal& term);

/// "索引檔:" and the index name in the message bar.
void showIndexBar(DocviewState& st);

/// The list of st.indexName from st.listTop / st.listRow (kept for the next
/// call).  Returns kListQuit (Q, no entries, or no key left to come),
/// kListDirectory or kListDocument with `chosen` set, or kListUp (Esc).
int16_t listIndex(DocviewState& st, std::string& chosen);

/// The help screen, rows 1-21.
void showHelp(console::Terminal& term);

}  // namespace docview
