// The printer stream: bytes go to the system's print spool unchanged.
#pragma once
#include <string>
#include <string_view>

namespace platform {

class Printer {
 public:
  virtual ~Printer() = default;
  /// True when a printer can take a job.
  virtual bool available() = 0;
  /// Sends one job of raw bytes (no line-end translation).  False on failure.
  virtual bool print(std::string_view bytes) = 0;
};

/// `lp`, else `lpr`, found on PATH and run without a shell, the job on its
/// standard input.
class SpoolPrinter : public Printer {
 public:
  bool available() override;
  bool print(std::string_view bytes) override;

 private:
  std::string program();  // full path of lp or lpr; empty when neither
};

/// Records jobs for tests.
class FakePrinter : public Printer {
 public:
  bool present = true;
  std::string bytes;  // every job, one after the other
  int jobs = 0;
  bool available() override { return present; }
  bool print(std::string_view b) override {
    if (!present) return false;
    bytes.append(b);
    ++jobs;
    return true;
  }
};

}  // namespace platform
