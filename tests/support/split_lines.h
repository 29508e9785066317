// A text cut into its lines, for tests that compare a report or a file
// line by line.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

/// The lines of `text`, each without its `end` ("\n", or "\r\n" for a DOS
/// file; the bytes before it, Big5 or UTF-8, as they are); a last line
/// without its end is a line too.
inline std::vector<std::string> splitLines(const std::string& text, std::string_view end = "\n") {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t p = text.find(end); p != std::string::npos; p = text.find(end, start)) {
    out.push_back(text.substr(start, p - start));
    start = p + end.size();
  }
  if (start < text.size()) out.push_back(text.substr(start));
  return out;
}

}  // namespace testing_support
