// The script runner and the task loops around it.
//
// runScript runs one script file line by line (each file is read once per
// run and kept, see script.h): "/" lines are comments,
// "L" lines labels, the others statement lines, which are parsed and
// evaluated; a line whose groups all passed is written to the report with
// its end mark ("*" a line end, "!" a form feed and a line end, anything
// else leaves the report line open).  In banner mode (cell 2698 = 99) a
// profile with page footers puts the banner at column 61 of every 26th
// "*" line and of every "!" line.
#pragma once
#include <string_view>

#include "engine/engine.h"
#include "engine/text_stream.h"

namespace engine {

/// Runs the script file `name` once.  False, with a message on the trace
/// stream naming the file and nothing printed, when it cannot be opened.
bool runScript(Engine& e, const char* name);

/// Runs the script text of `in` once (the body of runScript).
void runScriptStream(Engine& e, TextStream& in);

/// One pass over the TaskList: every task once, in order.  With the
/// profile's task repeat, a task whose run leaves N >= 2 in cell 2684 runs
/// again, N times in all and at most 12, with cell 2685 = 1, 2, .. during
/// the repeated runs; cell 2684 is 0 when the repetition ends.
void runTaskList(Engine& e);

/// TERMGEN's passes: cell 2688 is set to 0 when cell 2689 is positive;
/// then the task list runs at least once and again while the passes done
/// (stored in cell 2688 after each) are fewer than cell 2689.
void runPasses(Engine& e);

}  // namespace engine
