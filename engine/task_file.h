// The engine's TASK file: the list of script files a pass runs, in the
// format of the engine's profile.
#pragma once
#include <cstdint>

#include "engine/engine.h"
#include "engine/text_stream.h"

namespace engine {

/// Fills the TaskList in the profile's TASK format, at most the profile's
/// number of entries.  Word pairs: a name word (longer names keep their
/// first 24 bytes) and a remark word; a last name without a remark is kept
/// with an empty remark.  Name and remark: a name word of at most 29 bytes,
/// white space, then up to 20 bytes of the line as remark (what is longer
/// is read on as the next name).  In monitor mode each entry is traced,
/// with a key pause.  Sets and returns tasks.n.
int16_t loadTasks(Engine& e, TextStream& in);

/// Opens `name` and loads it as above.  False (with a message on the trace
/// stream naming the file) when it cannot be opened; the list then keeps
/// what it held.
bool readTaskFile(Engine& e, const char* name);

}  // namespace engine
