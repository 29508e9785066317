// The engine's per-program profile.  TERMGEN and LUCKGEN run one and the
// same script engine; everything in which their engines differ is a field
// of this table: table sizes, operand conversion, operation set, relation
// result cell, page footer, term catalogue and the readers' file formats.
#pragma once
#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "engine/terms.h"

namespace engine {

/// Cells of `bza`, indexed 0..4999 in both programs.
constexpr int16_t kCells = 5000;

// Engine cells with a fixed role (written Q84..Q99 in scripts).
constexpr int16_t kRepeatCountCell = 2684;  // TERMGEN: runs of the current task
constexpr int16_t kRepeatIndexCell = 2685;  // TERMGEN: index of the repeated run
constexpr int16_t kLoopCell = 2688;         // passes completed
constexpr int16_t kCountCell = 2689;        // passes (periods) to run
constexpr int16_t kTenGodCell = 2690;       // result of 'l' in both programs
constexpr int16_t kTrioCell = 2692;         // first branch of 'h', source of '&'
constexpr int16_t kCompareCell = 2693;      // LUCKGEN: what '#', '$', '<', '>' compare with
constexpr int16_t kOutputModeCell = 2698;   // output mode of 'D' and of the footer

/// Output mode (cell 2698) in which 'D' writes the banner and TERMGEN's
/// runner writes page footers.
constexpr int16_t kBannerMode = 99;

// Upper bounds of the per-program tables; a profile uses at most these.
constexpr int kMaxTextEntries = 250;
constexpr int kMaxTextWidth = 160;   // bytes of one TextTable entry, NUL included
constexpr int kMaxTasks = 50;
constexpr int kMaxTaskName = 30;     // bytes of a task name, NUL included
constexpr int kMaxTaskRemark = 160;  // bytes of a task remark, NUL included
constexpr int kMaxTextField = 200;   // bytes of the ScriptLine text, NUL included
constexpr int kMaxLineBuffer = 200;  // bytes of the script line buffer, NUL included
constexpr int kFileNameField = 25;   // bytes of a file name field, NUL included
constexpr int kMaxMapLineBuffer = 200;  // bytes of the MAP line buffer, NUL included

/// How the three-character operand codes of a script line convert.
enum class OperandRule : uint8_t {
  DropOtherFirst,    // "[".."`" and "o".. drop their first character; anything else is 0
  OtherFirstAsZero,  // "o" is prefix 50; anything else reads as "0" and the other two
};

/// How a DATA file fills `bza`.
enum class DataFormat : uint8_t {
  LinePieces,     // one integer per read of a 10-byte line buffer
  IntegerStream,  // whitespace-separated integers; cells 0 and 3599 then 0
};

/// How a TASK file lists its entries.
enum class TaskFormat : uint8_t {
  WordPairs,      // a name word and a remark word, in pairs
  NameAndRemark,  // a name word, then a remark to the end of the line
};

/// The layouts operation 'z' offers.
enum class EntryForms : uint8_t {
  Fields,      // 1xx left-aligned and 2xx right-aligned fields, else blanks
  BlanksOnly,  // always n blanks and the entry
};

/// The monitor traces of the TEXT and TASK readers.
enum class ReaderTrace : uint8_t {
  InReport,        // "=>word" lines and a word count in the report; "派工檔:..." per task
  OnClearedScreen, // a cleared screen and one word per line; "Task%d:..." per task
};

/// The key words of MAP lines.  ORDER: kMapKeyWords follows this enum.
enum class MapKey : uint8_t { Data, Text, Task, Star, Page, Scop, Jeci, Days, Rang, Loop, Show, Moni, None };
inline constexpr std::string_view kMapKeyWords[] = {"DATA", "TEXT", "TASK", "STAR", "PAGE", "SCOP",
                                                    "JECI", "DAYS", "RANG", "LOOP", "SHOW", "MONI"};
static_assert(std::size(kMapKeyWords) == static_cast<size_t>(MapKey::None));
constexpr std::string_view mapKeyWord(MapKey k) { return kMapKeyWords[static_cast<size_t>(k)]; }

/// How a program's MAP file reads.
struct MapSyntax {
  std::span<const MapKey> keys;  // the keys looked for in a line, in this order
  int16_t lineBuffer;            // a line is read in pieces of this size, NUL included
  bool emptyNameClears;          // a DATA, TEXT or TASK line without a name clears it
};

inline constexpr MapKey kTermgenMapKeys[] = {MapKey::Data, MapKey::Text, MapKey::Task, MapKey::Show,
                                             MapKey::Moni};
inline constexpr MapKey kLuckgenMapKeys[] = {MapKey::Data, MapKey::Text, MapKey::Task, MapKey::Star,
                                             MapKey::Page, MapKey::Scop, MapKey::Jeci, MapKey::Days,
                                             MapKey::Rang, MapKey::Loop, MapKey::Show, MapKey::Moni};

/// A set of operation letters (ASCII), built from a string at compile time.
struct OperationSet {
  std::array<bool, 128> has{};
  constexpr bool contains(char c) const {
    const unsigned char u = static_cast<unsigned char>(c);
    return u < 128 && has[u];
  }
};

constexpr OperationSet operationSet(const char* letters) {
  OperationSet s;
  for (const char* p = letters; *p; ++p) s.has[static_cast<unsigned char>(*p)] = true;
  return s;
}

/// How the evaluator treats an operation letter of a group.
enum class OpClass : uint8_t {
  None,           // no operation of either profile
  Test,           // always evaluated; passes when true
  Unconditional,  // always carried out
  Conditional,    // carried out only while every earlier group passed
};

namespace op_letters {
inline constexpr const char* kTests = "ENBSQTPL#$<>";
inline constexpr const char* kUnconditional = "OxiUu";
// Cells, report line, flow, relations.
inline constexpr const char* kConditional = "AHMXY%FGCI=!@&^+" "Dbzp" "JKZ" "lgcdytwmjsvrhano";

constexpr std::array<OpClass, 128> classTable() {
  std::array<OpClass, 128> t{};
  for (const char* p = kTests; *p; ++p) t[static_cast<unsigned char>(*p)] = OpClass::Test;
  for (const char* p = kUnconditional; *p; ++p)
    t[static_cast<unsigned char>(*p)] = OpClass::Unconditional;
  for (const char* p = kConditional; *p; ++p)
    t[static_cast<unsigned char>(*p)] = OpClass::Conditional;
  return t;
}
inline constexpr std::array<OpClass, 128> kClass = classTable();

/// True when no letter stands in two of the lists (a later list would
/// silently take it from an earlier one).
constexpr bool listsDisjoint() {
  int count = 0;
  for (const char* list : {kTests, kUnconditional, kConditional})
    for (const char* p = list; *p; ++p) ++count;
  int classed = 0;
  for (OpClass c : kClass) classed += c != OpClass::None;
  return classed == count;
}
static_assert(listsDisjoint(), "an operation letter has two classes");
}  // namespace op_letters

/// The class of operation letter `c`; None for a letter no profile has.
constexpr OpClass opClass(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 128 ? op_letters::kClass[u] : OpClass::None;
}

/// True when every letter of `s` has a class.
constexpr bool allClassed(const OperationSet& s) {
  for (int c = 0; c < 128; ++c)
    if (s.has[static_cast<std::size_t>(c)] && opClass(char(c)) == OpClass::None) return false;
  return true;
}

struct Profile {
  const char* program;      // name in messages ("termgen", "luckgen")
  int16_t textEntries;      // TextTable entries
  int16_t textWidth;        // bytes per TextTable entry, NUL included
  int16_t taskEntries;      // TaskList entries
  int16_t taskNameWidth;    // bytes per task name, NUL included
  int16_t taskRemarkWidth;  // bytes per task remark, NUL included
  int16_t lineBuffer;       // script line buffer, NUL included
  int16_t textField;        // ScriptLine text, NUL included
  int16_t relationCell;     // R: result cell of the relation operations but 'l'
  OperandRule operands;
  OperationSet operations;  // letters the evaluator carries out
  bool saveReadsBack;       // 'U' reads the DATA file back and passes
  EntryForms entryForms;    // layouts of 'z'
  bool pageFooter;          // "*" and "!" lines carry the banner footer
  bool taskRepeat;          // cells 2684/2685 repeat a task within a pass
  DataFormat dataFormat;
  TaskFormat taskFormat;
  ReaderTrace readerTrace;
  TermCatalogue catalogue;
  MapSyntax map;            // the MAP file's keys and line pieces
};

// Operation letters.  Tests: E N B S Q T P L.  Cells: A H M X Y % F G C I =
// ! @ &.  Report line: D b z p.  Flow: J K Z.  Unconditional: O x i U u.
// Relations: l g c d y t w m j s v r h a n o.  LUCKGEN lacks % i u and adds
// ^ + and the tests # $ < >.
inline constexpr Profile kTermgenProfile = {
    .program = "termgen",
    .textEntries = 250,
    .textWidth = 160,
    .taskEntries = 50,
    .taskNameWidth = 25,
    .taskRemarkWidth = 160,
    .lineBuffer = 160,
    .textField = 160,
    .relationCell = 2693,
    .operands = OperandRule::DropOtherFirst,
    .operations = operationSet("ENBSQTPL" "AHMXY%FGCI=!@&" "Dbzp" "JKZ" "OxiUu" "lgcdytwmjsvrhano"),
    .saveReadsBack = true,
    .entryForms = EntryForms::Fields,
    .pageFooter = true,
    .taskRepeat = true,
    .dataFormat = DataFormat::LinePieces,
    .taskFormat = TaskFormat::WordPairs,
    .readerTrace = ReaderTrace::InReport,
    .catalogue = TermCatalogue::Interpreter,
    .map = {.keys = kTermgenMapKeys, .lineBuffer = 160, .emptyNameClears = false},
};

inline constexpr Profile kLuckgenProfile = {
    .program = "luckgen",
    .textEntries = 64,
    .textWidth = 80,
    .taskEntries = 30,
    .taskNameWidth = 30,
    .taskRemarkWidth = 21,
    .lineBuffer = 200,
    .textField = 200,
    .relationCell = 2690,
    .operands = OperandRule::OtherFirstAsZero,
    .operations = operationSet("ENBSQTPL#$<>" "AHMXYFGCI=!@&^+" "Dbzp" "JKZ" "OxU" "lgcdytwmjsvrhano"),
    .saveReadsBack = false,
    .entryForms = EntryForms::BlanksOnly,
    .pageFooter = false,
    .taskRepeat = false,
    .dataFormat = DataFormat::IntegerStream,
    .taskFormat = TaskFormat::NameAndRemark,
    .readerTrace = ReaderTrace::OnClearedScreen,
    .catalogue = TermCatalogue::Luck,
    .map = {.keys = kLuckgenMapKeys, .lineBuffer = 200, .emptyNameClears = true},
};

static_assert(allClassed(kTermgenProfile.operations) && allClassed(kLuckgenProfile.operations),
              "every operation of a profile has its class");
static_assert(kTermgenProfile.textEntries <= kMaxTextEntries &&
              kLuckgenProfile.textEntries <= kMaxTextEntries);
static_assert(kTermgenProfile.textWidth <= kMaxTextWidth &&
              kLuckgenProfile.textWidth <= kMaxTextWidth);
static_assert(kTermgenProfile.taskEntries <= kMaxTasks && kLuckgenProfile.taskEntries <= kMaxTasks);
static_assert(kTermgenProfile.taskNameWidth <= kMaxTaskName &&
              kLuckgenProfile.taskNameWidth <= kMaxTaskName);
static_assert(kTermgenProfile.textField <= kMaxTextField &&
              kLuckgenProfile.textField <= kMaxTextField);
static_assert(kTermgenProfile.lineBuffer <= kMaxLineBuffer &&
              kLuckgenProfile.lineBuffer <= kMaxLineBuffer);
static_assert(kTermgenProfile.map.lineBuffer <= kMaxMapLineBuffer &&
              kLuckgenProfile.map.lineBuffer <= kMaxMapLineBuffer);

}  // namespace engine
