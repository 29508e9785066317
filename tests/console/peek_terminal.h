// A virtual terminal that lets a test look at the screen each time a key is
// read, to see what stands there while the program waits.
#pragma once
#include <functional>

#include "tests/support/virtual_terminal.h"

namespace testing_support {

struct PeekTerminal : VirtualTerminal {
  std::function<void()> onKey;  // called before every key read
  int getKey() override {
    if (onKey) onKey();
    return VirtualTerminal::getKey();
  }
};

}  // namespace testing_support
