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

}  // namespace engine
