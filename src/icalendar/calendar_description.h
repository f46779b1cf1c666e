// What a feed tells of itself, in its calendar's description: the kinds of
// event it holds, its years, the files its notes come from with the years
// their official arrangements cover, and when and by what it was made.
#pragma once

#include <string>
#include <vector>

#include "base/date.h"
#include "icalendar/feed_contents.h"

namespace moonleaf {

struct ArrangedYears {
    std::string file;
    int first;
    int last;
};

struct FeedFacts {
    std::string subject;  // the years (or the month) as the calendar's name gives them: "2025-2045"
    FeedContents contents;
    std::vector<std::string> files;            // the names of the files read, in order
    std::vector<ArrangedYears> arrangements;   // of the files with an official arrangement
    Date made;
    std::string version;
};

// "Chinese calendar 2026: the solar terms, the first days of the lunar
// months, the day notes.\nFiles: festivals.ini, holidays-cn.ini.\n
// Official days off and working days of holidays-cn.ini: 2004-2026.\nMade
// 2027-01-01 by Moonleaf 1.1."
std::string calendar_description(const FeedFacts& facts);

}  // namespace moonleaf
