/*
 * Walks a year day by day with the standard library's dates and groups the days that a desk mode
 * keeps into pages. Each kept day gets a key from its week; a change of key opens a page, so no
 * page is empty.
 */
#include "support/desk_weeks.h"

#include <chrono>

namespace moonleaf::testing {

std::vector<ExpectedDeskPage> expected_desk_pages(int mode, int year, int month) {
    namespace chr = std::chrono;
    const chr::year y{year};
    const chr::sys_days new_year{y / chr::January / 1};
    // Weeks begin on Monday: count them from the Monday on or before 1 January.
    const chr::sys_days first_monday = new_year - (chr::weekday{new_year} - chr::Monday);
    std::vector<ExpectedDeskPage> pages;
    long last_key = -1;
    for (chr::sys_days day = new_year; chr::year_month_day{day}.year() == y; day += chr::days{1}) {
        const chr::year_month_day date{day};
        if (month != 0 && static_cast<unsigned>(date.month()) != static_cast<unsigned>(month)) continue;
        const unsigned w = chr::weekday{day}.c_encoding();
        const bool mon_wed = w >= 1 && w <= 3;
        if (mode == 1 && mon_wed) continue;
        if (mode == 2 && !mon_wed) continue;
        const long week = (day - first_monday).count() / 7;
        // Week 5 gives key 10 for Monday to Wednesday and 11 for Thursday to Sunday, or 5 for both
        // in mode 4.
        const long key = mode == 4 ? week : 2 * week + (mon_wed ? 0 : 1);
        if (key != last_key) pages.push_back({mon_wed, {}});
        last_key = key;
        pages.back().days.push_back(static_cast<int>((day - new_year).count()) + 1);
    }
    return pages;
}

}  // namespace moonleaf::testing
