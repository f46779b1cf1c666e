// The pages a desk calendar should have, worked out from the calendar with the
// standard library's dates, independently of the program's own arithmetic.
#pragma once

#include <vector>

namespace moonleaf::testing {

struct ExpectedDeskPage {
    bool mon_wed;           // a Monday to Wednesday page (for the portrait forms)
    std::vector<int> days;  // the days it holds, 1-based days of the year
};

// Desk mode 1 (Thursday to Sunday pages), 2 (Monday to Wednesday pages), 3
// (both) or 4 (week pages); month 0 for the whole year.
std::vector<ExpectedDeskPage> expected_desk_pages(int mode, int year, int month);

}  // namespace moonleaf::testing
