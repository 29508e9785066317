// DOCVIEW's main flow: the command line, the index of the starting
// directory, and the loop of list and viewer with moves between
// directories.
#pragma once
#include <cstdint>

#include "apps/docview/docview_state.h"

namespace docview {

/// Looks for the current directory's index (NDX.REF, FILES.BBS,
/// DESCRIPT.ION, else a DOC.DIR built from the listing); resets the list
/// position.  At depth 0 an index given on the command line is kept.  False
/// when there is none.
bool findIndex(DocviewState& st);

/// Runs DOCVIEW with its command line (only argv[1] is looked at) on
/// st.term and returns the program's exit code: 0 after Q, 1 after the help
/// screen, a refused index, a document that cannot be read or the idle
/// limit in the viewer's prompts.
int runDocview(DocviewState& st, int argc, const char* const* argv);

}  // namespace docview
