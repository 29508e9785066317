// libFuzzer target: the chart relation functions over any 16-bit values
// (the cells a script hands them hold anything), under the address and
// undefined-behaviour sanitizers; each input is read as 16-bit values, and
// every function gets the next ones as its arguments.
#include <cstdint>
#include <cstring>

#include "engine/relations.h"

namespace {

struct Values {
  const uint8_t* data;
  size_t size, at = 0;
  int16_t next() {
    if (size < 2) return 0;
    uint16_t v = uint16_t(data[at % size] | data[(at + 1) % size] << 8);
    at += 2;
    return int16_t(v);
  }
};

volatile int16_t g_sink;  // keeps the results from being optimised away

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  Values v{data, size};
  const size_t rounds = size / 2;
  for (size_t r = 0; r < rounds; ++r) {
    int16_t a = v.next(), b = v.next(), c = v.next();
    int acc = 0;
    acc += engine::tenGod(a, b);
    acc += engine::mainStemOfBranch(a);
    acc += engine::tenGodOfBranch(a, b);
    acc += engine::branchTrio(a, b, c);
    acc += engine::branchPair(a, b);
    acc += engine::isBladeBranch(a, b);
    acc += engine::isNoblemanBranch(a, b);
    acc += engine::isLuBranch(a, b);
    acc += engine::isLiteraryBranch(a, b);
    acc += engine::isHorseBranch(a, b);
    acc += engine::isRobberyBranch(a, b);
    acc += engine::isPeachBranch(a, b);
    acc += engine::isLostSpiritBranch(a, b);
    acc += engine::isOppositeBranch(a, b);
    acc += engine::isVoidBranch(a, b, c);
    acc += engine::trigramChange(a, b);
    acc += engine::mountainOf(a, b);
    acc += engine::mountainOf(a, 8);
    g_sink = int16_t(acc);
  }
  return 0;
}
