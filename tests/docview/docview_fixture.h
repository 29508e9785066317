// Shared pieces of the DOCVIEW tests: a scratch directory that is the
// current directory while a test runs, file writers, a terminal that lets
// the test look at the screen whenever a key is read.
#pragma once
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/docview/docview.h"
#include "platform/big5.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "tests/support/temp_dir.h"
#include "tests/support/virtual_terminal.h"

namespace docview_test {

/// A virtual terminal that calls `onKey` before every key is read, so a test
/// sees the screen while the program waits.
struct PeekTerminal : testing_support::VirtualTerminal {
  std::function<void()> onKey;
  int getKey() override {
    if (onKey) onKey();
    return VirtualTerminal::getKey();
  }
};

/// Runs each test in a fresh directory of its own, made current.
class DirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.emplace("docview_test", /*enter=*/true);
    ASSERT_TRUE(scratch_->ok());
    root_ = platform::currentDir();
  }
  void TearDown() override { scratch_.reset(); }

  /// Writes `bytes` unchanged to `path` (relative to the scratch directory).
  static void writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  static void makeDir(const std::string& path) { ASSERT_EQ(::mkdir(path.c_str(), 0755), 0); }
  static std::string readFile(const std::string& path) {
    std::string s;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
  }
  /// A document of `n` lines "Lnnnn text of line nnnn", CR LF ended.
  static std::string numberedDoc(int n) {
    std::string s;
    char line[64];
    for (int i = 1; i <= n; ++i) {
      std::snprintf(line, sizeof line, "L%04d text of line %d\r\n", i, i);
      s += line;
    }
    return s;
  }
  static std::string numbered(int i) {
    char line[64];
    std::snprintf(line, sizeof line, "L%04d text of line %d", i, i);
    return line;
  }

  /// Runs DOCVIEW on `term` with the given argument (none when empty);
  /// returns its exit code.
  int run(testing_support::VirtualTerminal& term, platform::Printer& printer,
          const std::string& arg = "") {
    docview::DocviewState st(term, printer);
    const char* argv[] = {"docview", arg.c_str(), nullptr};
    return docview::runDocview(st, arg.empty() ? 1 : 2, argv);
  }

  std::optional<testing_support::TempDir> scratch_;
  std::string root_;  // the scratch directory, as the current directory names it
};

inline std::string u8(std::string_view big5) { return big5::toUtf8(big5); }

}  // namespace docview_test
