// The state of one DOCVIEW run, owned by the program's main routine and
// passed to the list and the viewer.
#pragma once
#include <cstdint>
#include <string>

#include "apps/docview/doc_index.h"
#include "console/field_editor.h"
#include "console/profile.h"
#include "console/terminal.h"
#include "platform/printer.h"

namespace docview {

/// DOCVIEW's field editor: the message bar is the top row; fields pad with
/// underscores, an empty value is edited as a blank, a refused key gets
/// the two-tone beep and every key restarts the idle limit.
inline constexpr console::EditorProfile kEditorProfile{
    .msgBarLeft = 1, .msgBarRow = 1, .msgBarWidth = 80, .pad = '_', .emptyAsBlank = true,
    .twoToneRefusal = true, .idleFromLastKey = true, .inputModeSwitch = false};

constexpr int kMaxDepth = 32;      // directories that can be entered below the start
constexpr int kSearchMax = 30;     // bytes of the search text

/// DOCVIEW's console helpers: all of them.
constexpr console::ConsoleProfile kConsoleProfile{
    .idleOps = true, .idleSwitch = true, .barText = true};

struct DocviewState {
  DocviewState(console::Terminal& t, platform::Printer& p)
      : term(t), printer(p), editor(kEditorProfile),
        helpers(kConsoleProfile) {}

  console::Terminal& term;
  platform::Printer& printer;
  console::EditorState editor;   // message bar 1, 1, 80 and the editor's idle limit
  console::ConsoleState helpers;
  std::string searchText = "  ";  // kept from one search to the next for the whole run

  std::string indexName;        // the current directory's index file
  std::string startIndexName;   // the index found or given at start
  bool indexGiven = false;      // the starting index came from the command line
  IndexForm form = IndexForm::Column;
  int16_t listTop = 1;          // first entry on the page, from 1
  int16_t listRow = 1;          // selected row of the page, 1..22
  int16_t depth = 0;            // directories entered below the start
  std::string cameFrom[kMaxDepth];  // cameFrom[d]: the directory left at depth d
  std::string listNote;         // shown over the bar once the list is drawn again
};

}  // namespace docview
