// The MAP file: which DATA, TEXT and TASK files a run reads, the monitor
// switch and, for LUCKGEN, its further settings.  One reader serves both
// programs; the profile's MapSyntax says which key words it looks for.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "engine/profile.h"
#include "engine/text_stream.h"

namespace engine {

/// The key of a MAP line: the first of `keys` whose word the line holds
/// anywhere (case-sensitive); None when it holds none of them.
MapKey mapKeyOf(std::string_view line, std::span<const MapKey> keys);

/// What a MAP line of key `key` does to the engine's settings: DATA, TEXT
/// and TASK take the line's second word (at most 24 bytes) as their file
/// name (a line without one keeps the name, or clears it where the syntax
/// says so; a longer one is refused, the name emptied and map.line noted
/// in map.longNameLine when it is the first); a MONI line with " ON" in it switches monitor mode on; other
/// keys change nothing here.
void applyMapLine(MapKey key, std::string_view line, const MapSyntax& syntax, MapConfig& map);

/// Called with every MAP line that has a key, and the key.
using MapLineHandler = std::function<void(MapKey key, std::string_view line)>;

/// Reads `in` line by line, each line in pieces of the syntax's line
/// buffer, without its line end (map.line: the line's number), and hands every line that has a key to
/// `onLine` (applyMapLine alone when none is given).
void readMap(TextStream& in, const MapSyntax& syntax, MapConfig& map,
             const MapLineHandler& onLine = {});

/// Opens `name` and reads it as above; false when it cannot be opened.
bool readMapFile(const std::string& name, const MapSyntax& syntax, MapConfig& map,
                 const MapLineHandler& onLine = {});

/// Word `index` (from 0) of a MAP line, words split at white space (blank,
/// tab, CR, LF, VT, FF); an empty view when the line has fewer words.
std::string_view wordOf(std::string_view line, int index);

/// The message that the MAP file (`shownMap`, as shown) named a file too
/// long for its field, naming the first such line (Engine::fileError);
/// nothing when there was none.
void reportLongName(Engine& e, std::string_view shownMap);

/// A MAP line's file name `name` into `field` (kFileNameField bytes).  A
/// name longer than the field is refused, never cut to fit (the cut name
/// could be another file): the field is left empty and false returned.
bool takeFileName(char* field, std::string_view name);

/// Copies `s` into a field of `width` bytes (NUL included), cut to fit.
void copyField(char* field, int width, std::string_view s);

}  // namespace engine
