// The Moon's phases as moments of the feed.
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "icalendar/day_kinds.h"
#include "icalendar/ical_text.h"
#include "sky/phase_names.h"

namespace moonleaf {
namespace {

// Indexed by the numeric value of phase.phase, like the English and Chinese names, so the order
// here must match theirs. The word goes into the event's UID.
constexpr std::array<const char*, 4> phase_uid_words = {"new-moon", "first-quarter", "full-moon", "last-quarter"};

// The instant a civil time shows, in seconds since 1970-01-01 00:00 UTC.
std::int64_t utc_seconds_of(const sky::CivilTime& time) {
    const std::int64_t days = std::chrono::sys_days{time.date}.time_since_epoch().count();
    // The offset counts seconds east of UTC and so is taken off: 08:00 on 1970-01-02 at 28800
    // gives 86400 + 28800 - 28800 = 86400.
    return days * 86400 + time.hour * 3600 + time.minute * 60 + time.second - time.offset_seconds;
}

}  // namespace

void add_phase_events(const Day& day, std::vector<CalendarEvent>& events) {
    // Only the first phase_count entries are read; a day with none adds no event.
    for (std::size_t i = 0; i < day.sky.phase_count; ++i) {
        const sky::PhaseTime& phase = day.sky.phases[i];
        const auto p = static_cast<std::size_t>(phase.phase);
        std::string summary(sky::phase_english_names[p]);
        summary += ' ';
        summary += sky::phase_chinese_names[p];
        summary += ' ';
        append_digits(summary, static_cast<std::uint64_t>(phase.time.hour), 2);
        summary += ':';
        // Seconds are dropped, not rounded: 14:05:59 reads 14:05, while utc_start keeps the full
        // second.
        append_digits(summary, static_cast<std::uint64_t>(phase.time.minute), 2);
        CalendarEvent event{day.date(), EventKind::moon_phase, std::move(summary), {}, false,
                            event_uid(day.date(), phase_uid_words[p])};
        event.utc_start = utc_seconds_of(phase.time);
        events.push_back(std::move(event));
    }
}

}  // namespace moonleaf
