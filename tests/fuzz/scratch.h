// A fuzz target's scratch directory: a TempDir made and entered on the
// first input, so that the files the programs read and write have short
// relative names; emptied before each input and removed at exit.
// libFuzzer is given absolute paths for its corpus and artifacts, so the
// change of directory does not move them.
#pragma once
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "tests/support/temp_dir.h"

namespace fuzz {

/// Enters the scratch directory (made on the first call) and empties it.
inline void enterScratch() {
  static const testing_support::TempDir dir("chartfuzz", /*enter=*/true);
  std::error_code ec;
  static const bool inside = dir.ok() && std::filesystem::equivalent(".", dir.path(), ec);
  if (!inside) std::abort();
  for (const auto& e : std::filesystem::directory_iterator(dir.path(), ec))
    std::filesystem::remove(e.path(), ec);
}

inline void writeFile(const char* name, std::string_view bytes) {
  std::FILE* f = std::fopen(name, "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

/// Cuts `in` at 0xFF bytes into `n` parts (the last takes the rest).
template <size_t N>
void splitParts(std::string_view in, std::string_view (&part)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const size_t cut = i + 1 < N ? in.find('\xFF') : in.npos;
    part[i] = in.substr(0, cut);
    in = cut == in.npos ? std::string_view() : in.substr(cut + 1);
  }
}

/// /dev/null, for the reports and traces.
inline std::FILE* devNull() {
  static std::FILE* f = std::fopen("/dev/null", "wb");
  return f;
}

}  // namespace fuzz
