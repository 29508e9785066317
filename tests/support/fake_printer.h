// A printer that records its jobs, for tests.
#pragma once
#include <string>
#include <string_view>

#include "platform/printer.h"

namespace testing_support {

class FakePrinter : public platform::Printer {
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

}  // namespace testing_support
