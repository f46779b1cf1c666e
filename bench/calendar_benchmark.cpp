// Cost of describing one day: day_info_of for every day that the lunar year
// table covers, 3 February 1840 to 28 January 2101.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/lunar_date.h"

namespace moonleaf {
namespace {

std::vector<Date> days_of_the_table() {
    std::vector<Date> dates;
    // Exclusive end: 28 January 2101 is the last day listed.
    const std::chrono::sys_days end{date_of(2101, 1, 29)};
    // Stepping in sys_days crosses month ends and leap days by itself.
    for (std::chrono::sys_days day = lunar_epoch; day < end; day += std::chrono::days{1}) dates.push_back(Date{day});
    return dates;
}

void BM_DayInfoOfEveryDay(benchmark::State& state) {
    // Built before the timed loop, so that only the day_info_of pass is measured.
    const std::vector<Date> dates = days_of_the_table();
    for (auto _ : state) {
        for (const Date& d : dates) {
            DayInfo info = day_info_of(d);
            // Keeps the compiler from dropping a result nobody reads.
            benchmark::DoNotOptimize(info);
        }
    }
    const auto count = static_cast<double>(dates.size());
    state.counters["days"] = count;
    // Days times iterations over the time is the rate; kInvert makes it the time for one day.
    state.counters["time_per_day"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayInfoOfEveryDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moonleaf
