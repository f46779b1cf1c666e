// Cost of describing one day: day_info_of for every day that the lunar year
// table covers, 3 February 1840 to 20 January 2061.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "calendar/day_computation.h"
#include "calendar/day_info.h"
#include "calendar/gregorian.h"

namespace moonleaf {
namespace {

struct Date {
    std::int16_t year, month, day;
};

std::vector<Date> days_of_the_table() {
    std::vector<Date> dates;
    for (int year = 1840; year <= 2061; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const MonthShape shape = month_shape(static_cast<std::int16_t>(year), static_cast<std::int16_t>(month));
            for (int day = 1; day <= shape.length; ++day) {
                if (year == 1840 && (month == 1 || (month == 2 && day < 3))) continue;
                if (year == 2061 && (month > 1 || day > 20)) continue;
                dates.push_back({static_cast<std::int16_t>(year), static_cast<std::int16_t>(month),
                                 static_cast<std::int16_t>(day)});
            }
        }
    }
    return dates;
}

void BM_DayInfoOfEveryDay(benchmark::State& state) {
    const std::vector<Date> dates = days_of_the_table();
    for (auto _ : state) {
        for (const Date& d : dates) {
            DayInfo info = day_info_of(d.year, d.month, d.day);
            benchmark::DoNotOptimize(info);
        }
    }
    const auto count = static_cast<double>(dates.size());
    state.counters["days"] = count;
    state.counters["time_per_day"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DayInfoOfEveryDay)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace moonleaf
