// The days of an official arrangement as phones show them: named for what
// they are, the days off of one holiday one event over its days.
#include <chrono>
#include <string>
#include <unordered_map>

#include "base/utf8.h"
#include "calendar/lunar_date.h"
#include "icalendar/calendar_events.h"

namespace moonleaf {
namespace {

// A name with a character of the CJK blocks (from U+2E80) is in Chinese.
bool has_chinese(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Character c = decode_utf8(text, at);
        if (c.code >= 0x2E80 && c.length > 1) return true;
        at += c.length;
    }
    return false;
}

}  // namespace

std::string official_summary(std::string_view name, DayBadge badge) {
    const bool work = badge == DayBadge::working_day;
    const char* mark = has_chinese(name) ? (work ? " (班)" : " (休)") : (work ? " (work)" : " (off)");
    return std::string(name) + mark;
}

void join_day_runs(std::vector<CalendarEvent>& events) {
    // The event each key's run has so far, by its place among those kept.
    std::unordered_map<std::string, std::size_t> open;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        CalendarEvent& event = events[i];
        if (!event.run_key.empty()) {
            const auto [place, fresh] = open.try_emplace(event.run_key, kept);
            if (!fresh) {
                CalendarEvent& run = events[place->second];
                if (days_after(run.date, run.days) == event.date) {
                    ++run.days;
                    if (run.kind == EventKind::day_note) {
                        run.description = lunar_date_words(lunar_date_of(std::chrono::sys_days{run.date})) + " – " +
                                          lunar_date_words(lunar_date_of(std::chrono::sys_days{event.date}));
                    }
                    continue;
                }
                place->second = kept;  // a gap: a run of its own begins
            }
        }
        if (kept != i) events[kept] = std::move(event);
        ++kept;
    }
    events.resize(kept);
}

std::size_t events_before_open_runs(std::span<const CalendarEvent> events, const Date& last) {
    const Date after = days_after(last, 1);
    for (std::size_t i = 0; i < events.size(); ++i)
        if (!events[i].run_key.empty() && days_after(events[i].date, events[i].days) == after) return i;
    return events.size();
}

}  // namespace moonleaf
