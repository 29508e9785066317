// The engine's input stream: the platform's DOS text reader, which tests
// open on literal bytes, so that the file readers and the script runner
// can be fed without files.
#pragma once
#include <string>
#include <string_view>

#include "platform/textfile.h"

namespace engine {

class TextStream : public platform::TextReader {
 public:
  TextStream() = default;
  /// Reads `bytes` as the contents of a file.
  explicit TextStream(std::string_view bytes) { openBytes(bytes); }
  explicit TextStream(const char* bytes) : TextStream(std::string_view(bytes)) {}
  explicit TextStream(std::string&&) = delete;  // the bytes would not outlive it
};

/// White space of the engine's files: blank, tab, LF, VT, FF, CR.
constexpr bool isSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

/// Reads the next whitespace-separated word of `in`: its first `max` bytes
/// go to `out` (NUL-terminated), the rest of it is consumed.  False at the
/// end of the text.
inline bool nextWord(TextStream& in, char* out, int max) {
  int c = in.get();
  while (c >= 0 && isSpace(c)) c = in.get();
  if (c < 0) return false;
  int n = 0;
  while (c >= 0 && !isSpace(c)) {
    if (n < max) out[n++] = static_cast<char>(c);
    c = in.get();
  }
  out[n] = 0;
  return true;
}

}  // namespace engine
