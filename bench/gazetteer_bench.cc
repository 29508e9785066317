// The birthplace gazetteer: name lookups per second over a mix of Chinese
// and English names (found, several, none), and coordinates read without a
// zone (the nearest-place search over the whole table).
#include <benchmark/benchmark.h>

#include <string_view>

#include "calendar/gazetteer.h"

namespace {

constexpr std::string_view kNames[] = {"臺北市", "Taipei", "鳳林鎮", "喀什", "烏魯木齊",
                                       "New York", "Springfield", "中正區", "Xyzzyville",
                                       "sydney"};

void BM_FindPlaces(benchmark::State& state) {
  size_t found = 0;
  for (auto _ : state) {
    for (std::string_view name : kNames) found += calendar::findPlaces(name).size();
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(kNames)));
}
BENCHMARK(BM_FindPlaces);

void BM_CoordinatesNearestZone(benchmark::State& state) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(calendar::parseCoordinates("75.99,39.47"));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoordinatesNearestZone);

}  // namespace

BENCHMARK_MAIN();
