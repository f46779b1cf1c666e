#include "driver/feed_sources.h"

#include "sky/civil_time.h"

namespace moonleaf {
namespace {

// A published feed names a file, not where it lies on the maker's disc.
std::string file_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

CalendarZone zone_of_run(const RunSettings& s, YearSpan years, Platform& platform) {
    // China's time has kept UTC+8 (but for the summers of 1986 to 1991,
    // which the calendar's own times leave out as well).
    if (s.times.zone != sky::TimeZoneChoice::local) return {"Asia/Shanghai", years.first, sky::china_offset_seconds};
    const std::optional<std::string> tz = platform.environment("TZ");
    const std::optional<std::string> name = tz ? zone_name_of_tz(*tz) : std::nullopt;
    const auto offset_at = [&platform](std::int64_t utc) { return platform.utc_offset_seconds(utc); };
    // Without events in local time the zone is only named.
    const int last = s.ical_events.work_hours ? years.last : years.first - 1;
    CalendarZone zone = zone_of_offsets(name.value_or("Local"), years.first, last, offset_at);
    zone.in_database = name.has_value();
    return zone;
}

}  // namespace

FeedSources feed_sources_of(const RunDraft& draft, const RunSettings& settings, YearSpan years, Platform& platform) {
    FeedSources sources;
    for (const std::string& path : draft.note_files) sources.files.push_back(file_name(path));
    for (const CoveredYears& cover : draft.covers)
        sources.arrangements.push_back({file_name(cover.path), cover.years.first, cover.years.last});
    sources.zone = zone_of_run(settings, years, platform);
    return sources;
}

}  // namespace moonleaf
