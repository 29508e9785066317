// Lunar date and four pillars of every day of 1912..2100 at four hours each
// (LUCKGEN's per-date path), reported as dates per second, with a count of
// heap allocations made inside the timed loop.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "apps/luckgen/lookups.h"
#include "calendar/convert.h"
#include "calendar/pillars.h"

namespace {
std::atomic<long long> g_allocations{0};
// Reached through pointers, so that the compiler does not pair the malloc
// inside operator new with the deletes it sees inlined elsewhere.
void* (*volatile g_malloc)(std::size_t) = std::malloc;
void (*volatile g_free)(void*) = std::free;
}  // namespace

// Counts every allocation of the process.
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = g_malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { g_free(p); }
void operator delete(void* p, std::size_t) noexcept { g_free(p); }

namespace {

struct Moment {
  int16_t year, month, day, hour;
};

std::vector<Moment> everyDayAtFourHours() {
  std::vector<Moment> out;
  for (int16_t y = 1; y <= calendar::kLastCalendarYear; ++y)
    for (int16_t m = 1; m <= 12; ++m)
      for (int16_t d = 1; d <= calendar::month_days(y, m); ++d)
        for (int16_t h : {0, 7, 12, 23}) out.push_back({y, m, d, h});
  return out;
}

void BM_DateToChart(benchmark::State& state) {
  const std::vector<Moment> moments = everyDayAtFourHours();  // 69,032 days x 4
  luckgen::LuckIo io;
  calendar::PillarRecord rec;
  long long failures = 0;
  long long allocations = 0;
  for (auto _ : state) {
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (const Moment& t : moments)
      failures += luckgen::date_to_chart(io, t.year, t.month, t.day, t.hour, rec);
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    benchmark::DoNotOptimize(rec);
  }
  const double dates = double(moments.size()) * double(state.iterations());
  state.counters["dates/s"] = benchmark::Counter(dates, benchmark::Counter::kIsRate);
  state.counters["allocs/date"] = double(allocations) / dates;
  state.counters["failures"] = double(failures);
}
BENCHMARK(BM_DateToChart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
