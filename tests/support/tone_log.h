// A speaker that records the tones it is asked for, for tests.
#pragma once
#include <vector>

#include "platform/speaker.h"

namespace testing_support {

/// Each entry is (hz, ms); silence is (0, 0).
class ToneLog : public platform::Speaker {
 public:
  struct Entry {
    int hz, ms;
    bool operator==(const Entry& o) const { return hz == o.hz && ms == o.ms; }
  };
  std::vector<Entry> log;
  void tone(int hz, int ms) override { log.push_back({hz, ms}); }
  void silence() override { log.push_back({0, 0}); }
};

}  // namespace testing_support
