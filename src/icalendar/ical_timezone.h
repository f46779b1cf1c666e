// The time zone of a feed's events in local time, as a VTIMEZONE gives it
// to the client: the zone's offset from UTC when the feed's years begin and
// each change of it through those years.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moonleaf {

struct ZoneShift {
    std::int64_t utc;  // the instant of the change, seconds since 1970-01-01 00:00 UTC
    int before;        // seconds east of UTC until then
    int after;         // and from then on
};

struct CalendarZone {
    std::string name = "Asia/Shanghai";  // TZID and X-WR-TIMEZONE: China's standard time by default
    int first_year = 1970;               // the offset holds from the start of this year
    int offset = 8 * 3600;
    std::vector<ZoneShift> shifts{};
    // The name is the zone's in the tz database, which X-WR-TIMEZONE gives;
    // else it names the VTIMEZONE alone.
    bool in_database = true;
};

// The zone of the offsets that offset_at gives for instants of the years
// first to last: every change found by looking a week apart, each then
// pinned to its second.
CalendarZone zone_of_offsets(std::string name, int first_year, int last_year,
                             const std::function<int(std::int64_t)>& offset_at);

// The zone name of a TZ value, as a property can carry it: "Europe/Berlin"
// of "Europe/Berlin", ":Europe/Berlin" or "/usr/share/zoneinfo/Europe/Berlin";
// nothing for a value that is no such name: empty, a rule with a comma or
// a dot ("CET-1CEST,M3.5.0"), another path, or text with characters that
// would end the property or its parameter (";", ":", a quote, a line end).
std::optional<std::string> zone_name_of_tz(std::string_view tz);

// The content lines of its VTIMEZONE, unfolded: an observance for the
// offset the years begin with, then one for each change, a daylight one
// where the clocks go forward.
std::vector<std::string> timezone_lines(const CalendarZone& zone);

// "+0800", "-0330", "+004540": an offset as TZOFFSETFROM and TZOFFSETTO
// write it.
std::string utc_offset_text(int seconds);

}  // namespace moonleaf
