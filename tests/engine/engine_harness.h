// Test harness for the script engine: an Engine whose report and trace
// streams are captured in memory, builders for fixed-column script lines,
// and a scratch directory that tests can fill with files.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/monitor.h"
#include "engine/runner.h"
#include "engine/text_stream.h"
#include "platform/big5.h"
#include "platform/report.h"
#include "tests/support/temp_dir.h"

namespace engine_test {

/// A FILE* whose bytes tests can read back.
class Capture {
 public:
  Capture() { f_ = open_memstream(&buf_, &size_); }
  ~Capture() {
    std::fclose(f_);
    std::free(buf_);
  }
  std::FILE* file() { return f_; }
  /// Everything written since the last call.
  std::string take() {
    std::fflush(f_);
    std::string s(buf_ + taken_, size_ - taken_);
    taken_ = size_;
    return s;
  }

 private:
  std::FILE* f_ = nullptr;
  char* buf_ = nullptr;
  size_t size_ = 0, taken_ = 0;
};

/// A monitor screen that keeps what the engine asks of it.
struct ScreenLog : engine::Monitor {
  std::string drawn;  // the bytes of every draw, one after the other
  int clears = 0, pauses = 0, waits = 0;
  Place at{1, 1};  // where moveTo put the cursor
  void draw(std::string_view bytes) override { drawn.append(bytes); }
  void clear() override { ++clears; }
  void pause() override { ++pauses; }
  void waitKey() override { ++waits; }
  Place where() const override { return at; }
  void moveTo(Place p) override { at = p; }
};

/// An engine of `profile` writing into captured streams, with a short
/// banner so that footers are easy to state.
struct Harness {
  explicit Harness(const engine::Profile& profile = engine::kTermgenProfile)
      : report(out.file()), trace(err.file()) {
    report.setConvert(false);
    trace.setConvert(false);
    e = std::make_unique<engine::Engine>(profile, report, trace);
    e->banner = "BANNER";
  }
  /// Runs `script` as one script file; returns the report bytes it wrote.
  std::string run(std::string_view script) {
    engine::TextStream in(script);
    engine::runScriptStream(*e, in);
    return out.take();
  }
  std::string reportBytes() {
    e->flushReport();
    return out.take();
  }
  std::string traceBytes() { return err.take(); }

  Capture out, err;
  platform::ReportOut report, trace;
  std::unique_ptr<engine::Engine> e;
};

/// One group of a statement line: letter, operand A, operand B (each
/// written left-aligned in three columns).
struct G {
  char op;
  std::string a, b;
};

inline std::string pad3(const std::string& s) {
  std::string r = s.substr(0, 3);
  r.resize(3, ' ');
  return r;
}

/// A statement line with the count of its groups, `mark` in column 45 and
/// `text` (UTF-8, converted to Big5) from column 46, and a line end.
inline std::string stmt(std::initializer_list<G> groups, char mark = '*',
                        std::string_view text = "", int count = -1) {
  std::string line(1, static_cast<char>('0' + (count < 0 ? int(groups.size()) : count)));
  for (const G& g : groups) line += std::string(1, g.op) + pad3(g.a) + pad3(g.b);
  line.resize(44, ' ');
  line += mark;
  line += big5::fromUtf8(text);
  line += "\n";
  return line;
}

/// Big5 of a UTF-8 text.
inline std::string b5(std::string_view utf8) { return big5::fromUtf8(utf8); }

/// A fresh directory that becomes the current directory for the test.
class ScratchDir : public testing_support::TempDir {
 public:
  ScratchDir() : TempDir("engine_test", /*enter=*/true) { EXPECT_TRUE(ok()); }
  /// The bytes of `name` (relative to the current directory), empty when it
  /// cannot be read.
  static std::string read(const std::string& name) {
    std::ifstream f(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }
};

}  // namespace engine_test
