// The engine's data files: the MAP file as TERMGEN reads it, and the DATA,
// TEXT and TASK files in the formats of the engine's profile.  Each reader
// takes a TextStream (a file or bytes) and never reads or stores past the
// limits of its table; the file versions open the named file first.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/text_stream.h"

namespace engine {

/// TERMGEN's MAP file.  Each line (read in pieces of up to 159 bytes) is
/// the first of "DATA", "TEXT", "TASK", "SHOW", "MONI" found in it: the
/// first three take the line's second word (at most 24 bytes) as their
/// file name; a "MONI" line with " ON" in it switches monitor mode on; a
/// SHOW line and lines with no key change nothing.
void loadTermgenMap(TextStream& in, MapConfig& map);

/// Fills `bza` from cell 0 in the profile's DATA format, at most 5000
/// cells.  Line pieces: one cell per read of a 10-byte line buffer, a piece
/// without a number leaving its cell as it was.  Integer stream: cells from
/// whitespace-separated integers up to the first word that is none; cells 0
/// and 3599 are then set to 0.  Returns the number of cells read.
int16_t loadData(Engine& e, TextStream& in);

/// Fills the TextTable from entry 0 with the words of `in` (blanks, tabs
/// and line ends separate them), at most the profile's number of entries;
/// a word longer than an entry keeps its first bytes and loses the rest.
/// Entries after the last word keep their contents.  In monitor mode each
/// word is traced: TERMGEN writes "=>word" lines and the word count into
/// the report stream and pauses; LUCKGEN clears the screen and writes the
/// words on the trace stream.  Returns the number of words read.
int16_t loadText(Engine& e, TextStream& in);

/// Fills the TaskList in the profile's TASK format, at most the profile's
/// number of entries.  Word pairs: a name word (longer names keep their
/// first 24 bytes) and a remark word; a last name without a remark is kept
/// with an empty remark.  Name and remark: a name word of at most 29 bytes,
/// white space, then up to 20 bytes of the line as remark (what is longer
/// is read on as the next name).  In monitor mode each entry is traced,
/// with a key pause.  Sets and returns tasks.n.
int16_t loadTasks(Engine& e, TextStream& in);

/// Opens `name` and loads it as above.  False (with a message on the trace
/// stream naming the file) when it cannot be opened; the tables then keep
/// what they held.
bool readTermgenMapFile(const std::string& name, MapConfig& map);
bool readDataFile(Engine& e, const char* name);
bool readTextTable(Engine& e, const char* name);  // the TEXT file
bool readTaskFile(Engine& e, const char* name);

/// The message that the MAP file's `kind` file `name` cannot be opened (its
/// control bytes shown as blanks), on the trace stream; marks the run as
/// one whose files failed (Engine::fileFailed).
void cannotOpen(Engine& e, const char* kind, std::string_view name);

/// Word `index` (from 0) of a MAP line, words split at white space (blank,
/// tab, CR, LF, VT, FF); an empty view when the line has fewer words.
std::string_view wordOf(std::string_view line, int index);

/// Copies `s` into a field of `width` bytes (NUL included), cut to fit.
void copyField(char* field, int width, std::string_view s);

}  // namespace engine
