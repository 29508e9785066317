// A fuzz target's scratch directory: made once and entered, so that the
// files the programs read and write have short relative names; emptied
// before each input and removed at exit.  libFuzzer is given absolute
// paths for its corpus and artifacts, so the change of directory does
// not move them.
#pragma once
#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline char g_scratch[] = "/tmp/chartfuzzXXXXXX";

inline void emptyScratch() {
  DIR* d = ::opendir(g_scratch);
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    std::string n = e->d_name;
    if (n != "." && n != "..") ::unlink((std::string(g_scratch) + "/" + n).c_str());
  }
  ::closedir(d);
}

inline void removeScratch() {
  emptyScratch();
  ::rmdir(g_scratch);
}

/// Enters the scratch directory (made on the first call) and empties it.
inline void enterScratch() {
  static bool made = false;
  if (!made) {
    made = true;
    if (!::mkdtemp(g_scratch) || ::chdir(g_scratch) != 0) std::abort();
    std::atexit(removeScratch);
  }
  emptyScratch();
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
