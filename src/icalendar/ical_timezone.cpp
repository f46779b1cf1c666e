/*
 * Turns a function from instants to UTC offsets into the content lines of a VTIMEZONE.
 * zone_of_offsets samples that function and records the starting offset and the shifts in a
 * CalendarZone, from which timezone_lines writes one observance each. The shifts must stay in time
 * order, each one's before equal to the offset in force until then. Apart from this, a TZ value is
 * reduced to a bare zone name or refused.
 */
#include "icalendar/ical_timezone.h"

#include <chrono>
#include <cstdlib>

#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

std::int64_t start_of_year(int year) {
    return std::chrono::sys_days{std::chrono::year{year} / 1 / 1}.time_since_epoch().count() * std::int64_t{86400};
}

// "19700101T000000": local time, as DTSTART writes a floating time.
std::string local_stamp(std::int64_t local_seconds) {
    std::string text = utc_stamp(local_seconds);
    text.pop_back();  // no Z: the time is the zone's own
    return text;
}

// The onset is shown on the clock of the old offset: a change at 01:00 UTC from 3600 to 7200 gives
// a DTSTART of 02:00, +0100 and +0200.
void add_observance(std::vector<std::string>& lines, bool daylight, std::int64_t utc, int before, int after) {
    const char* kind = daylight ? "DAYLIGHT" : "STANDARD";
    lines.push_back(std::string("BEGIN:") + kind);
    // The onset in the time that held until then.
    lines.push_back("DTSTART:" + local_stamp(utc + before));
    lines.push_back("TZOFFSETFROM:" + utc_offset_text(before));
    lines.push_back("TZOFFSETTO:" + utc_offset_text(after));
    lines.push_back(std::string("END:") + kind);
}

}  // namespace

CalendarZone zone_of_offsets(std::string name, int first_year, int last_year,
                             const std::function<int(std::int64_t)>& offset_at) {
    CalendarZone zone{std::move(name), first_year, offset_at(start_of_year(first_year))};
    constexpr std::int64_t week = 7 * 86400;
    const std::int64_t end = start_of_year(last_year + 1);
    int offset = zone.offset;
    for (std::int64_t t = start_of_year(first_year); t < end;) {
        const std::int64_t next = t + week;
        const int later = offset_at(next);
        if (later != offset) {
            // The change lies in (t, next]: halve the week down to the second.
            std::int64_t low = t, high = next;
            // The offset at low is still the old one and at high it is not, so high ends as the
            // first second of the new offset, after at most 20 halvings of 604800 seconds.
            while (high - low > 1) {
                const std::int64_t mid = low + (high - low) / 2;
                (offset_at(mid) == offset ? low : high) = mid;
            }
            zone.shifts.push_back({high, offset, offset_at(high)});
            offset = zone.shifts.back().after;
            // The search resumes at the change itself, so another one later in the same week is
            // still met.
            t = high;
            continue;
        }
        t = next;
    }
    return zone;
}

std::vector<std::string> timezone_lines(const CalendarZone& zone) {
    std::vector<std::string> lines{"BEGIN:VTIMEZONE", "TZID:" + zone.name};
    // Taking the offset off here cancels its addition in add_observance: for 1970 at 28800, -28800
    // + 28800 = 0, local midnight of 1 January.
    add_observance(lines, false, start_of_year(zone.first_year) - zone.offset, zone.offset, zone.offset);
    for (const ZoneShift& shift : zone.shifts) add_observance(lines, shift.after > shift.before, shift.utc, shift.before, shift.after);
    lines.push_back("END:VTIMEZONE");
    return lines;
}

std::optional<std::string> zone_name_of_tz(std::string_view tz) {
    // The colon goes first, so that a path behind it is recognised too.
    if (tz.starts_with(':')) tz.remove_prefix(1);
    constexpr std::string_view zoneinfo = "/usr/share/zoneinfo/";
    if (tz.starts_with(zoneinfo)) tz.remove_prefix(zoneinfo.size());
    if (tz.empty() || tz.starts_with('/') || tz.find("..") != std::string_view::npos) return std::nullopt;
    for (const char c : tz) {
        const bool fits = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' ||
                          c == '_' || c == '+' || c == '-';
        if (!fits) return std::nullopt;
    }
    return std::string(tz);
}

std::string utc_offset_text(int seconds) {
    std::string text(1, seconds < 0 ? '-' : '+');
    // The sign is already written, so the divisions work on a positive number: -12600 gives 3
    // hours and 210 % 60 = 30 minutes, "-0330".
    const auto magnitude = static_cast<std::uint64_t>(std::abs(seconds));
    append_digits(text, magnitude / 3600, 2);
    append_digits(text, magnitude / 60 % 60, 2);
    if (magnitude % 60 != 0) append_digits(text, magnitude % 60, 2);
    return text;
}

}  // namespace moonleaf
