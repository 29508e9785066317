// The evaluator: carries out the groups of one parsed statement line.
//
// Tests (E N B S Q T P L, LUCKGEN also # $ < >) are always evaluated and
// pass when true.  Conditional operations (cells, report line, flow,
// relations, 'p') are carried out only while every earlier group of the
// line passed.  Unconditional operations (O x i U u) always act.  An
// unknown letter fails.  The line is printed when it has groups and all of
// them passed.
//
// A group whose cell index (A, B, A + [B], [A] or [B] used as an index)
// lies outside 0..4999, whose TextTable index lies outside the table, or
// whose division has no 16-bit result (B = 0, -32768 / -1) fails and
// changes nothing.  A composed text is cut at the end of its field.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/script_line.h"

namespace engine {

/// The run state of one script file (all of it starts afresh each run).
struct RunState {
  bool skipping = false;      // passing over lines until the sought label
  int16_t sought = 1;         // label that ends skipping; 'K' sets it
  bool stop = false;          // set by 'Z': the file ends after this line
  int16_t footerCounter = 0;  // TERMGEN: "*" lines towards the next footer
};

/// What a line asks of the runner.
struct LineOutcome {
  bool print = false;  // all groups passed: write the text and its mark
  bool jump = false;   // a jump was requested ...
  int16_t target = 0;  // ... to this target (999 starts skipping)
};

/// Evaluates `line` against the engine's state.  May change the sought
/// label ('K') and set the stop flag ('Z') of `run`.
LineOutcome evaluateLine(Engine& e, ScriptLine& line, RunState& run);

}  // namespace engine
