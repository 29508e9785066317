// The engine's DATA and TEXT files, read and written: the DATA file fills
// `bza` (and operation 'U' writes it back), the TEXT file fills the
// TextTable (and 'u' writes it back), in the formats of the engine's
// profile.  The readers take a TextStream (a file or bytes) and never read
// or store past the limits of their table.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/text_stream.h"

namespace engine {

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

/// Opens `name` and loads it as above.  False (with a message on the trace
/// stream naming the file) when it cannot be opened; the tables then keep
/// what they held.
bool readDataFile(Engine& e, const char* name);
bool readTextTable(Engine& e, const char* name);  // the TEXT file

/// Writes `bza` to the DATA file named in the MAP file (5000 lines of
/// "%d", DOS line ends), replacing it atomically.  False, with a message on
/// the trace stream and the old file kept, when it cannot be written (the
/// run is then marked as one whose files failed, Engine::fileFailed).
bool saveData(Engine& e);

/// Writes the TextTable to the TEXT file (one entry per line, empty
/// entries as empty lines), atomically; false as saveData.
bool saveText(Engine& e);

/// Removes what saves of the MAP file's DATA and TEXT files left behind in
/// runs that were killed while writing (their temporary files).
void removeStaleSaves(const Engine& e);

}  // namespace engine
