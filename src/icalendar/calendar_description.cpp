/*
 * Builds the description line by line: the subject with the kinds of event, the files if there are
 * some, one line for each arrangement, then the date and version. The kinds come from the feed's
 * content flags, gathered in a list first so that commas fall only between entries.
 */
#include "icalendar/calendar_description.h"

#include <cstdio>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

std::string kinds_held(const FeedContents& c) {
    std::vector<std::string> kinds;
    if (c.lunar_days) kinds.emplace_back("the lunar date of every day");
    if (c.lunar_months) kinds.emplace_back("the first days of the lunar months");
    if (c.solar_terms) kinds.emplace_back(c.term_times ? "the solar terms at their instants" : "the solar terms");
    if (c.notes) kinds.emplace_back("the day notes");
    // Days off and working days are named only in a feed without the day notes; with notes, that
    // one entry stands for them.
    if (!c.notes && c.holidays) kinds.emplace_back("the official days off");
    if (!c.notes && c.workdays) kinds.emplace_back("the official working days");
    if (c.phases) kinds.emplace_back("the Moon's phases");
    if (c.almanac) kinds.emplace_back("the almanac and the days counted from the terms");
    if (c.work_hours) {
        // The hours are minutes from midnight: 540 to 1050 gives "09:00-17:30".
        char hours[48];
        std::snprintf(hours, sizeof hours, "working hours %02d:%02d-%02d:%02d", c.work_hours->start_minute / 60,
                      c.work_hours->start_minute % 60, c.work_hours->end_minute / 60, c.work_hours->end_minute % 60);
        kinds.emplace_back(hours);
    }
    std::string text;
    for (std::size_t i = 0; i < kinds.size(); ++i) text += (i == 0 ? "" : ", ") + kinds[i];
    return text.empty() ? "no events" : text;
}

// A single year is written once: 2026 and 2026 give "2026", 2004 and 2026 give "2004-2026".
std::string years_text(int first, int last) {
    return first == last ? std::to_string(first) : std::to_string(first) + "-" + std::to_string(last);
}

}  // namespace

std::string calendar_description(const FeedFacts& facts) {
    std::string text = "Chinese calendar " + facts.subject + ": " + kinds_held(facts.contents) + ".";
    if (!facts.files.empty()) {
        text += "\nFiles: ";
        for (std::size_t i = 0; i < facts.files.size(); ++i) text += (i == 0 ? "" : ", ") + facts.files[i];
        text += ".";
    }
    for (const ArrangedYears& a : facts.arrangements)
        text += "\nOfficial days off and working days of " + a.file + ": " + years_text(a.first, a.last) + ".";
    std::string made = date_value(facts.made);
    // The later hyphen goes in first, so position 4 still counts from the bare digits: 20270101,
    // 202701-01, 2027-01-01.
    made.insert(6, 1, '-');
    made.insert(4, 1, '-');
    return text + "\nMade " + made + " by Moonleaf " + facts.version + ".";
}

}  // namespace moonleaf
