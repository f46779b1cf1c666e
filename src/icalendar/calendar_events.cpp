#include "icalendar/calendar_events.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <span>
#include <string>

#include "calendar/gregorian.h"
#include "calendar/month_names.h"
#include "calendar/pinyin_names.h"
#include "glyphs/phrases.h"
#include "glyphs/utf8_text.h"
#include "icalendar/day_kinds.h"
#include "icalendar/ical_text.h"
#include "model/day_span.h"

namespace moonleaf {
namespace {

std::string chinese(GlyphString glyphs) { return glyphs_to_utf8(glyphs, ChineseScript::simplified); }

// "Day pillar 甲子 (Jia-Zi)".
std::string day_pillar(const DayInfo& day) {
    const auto stem = static_cast<std::size_t>(day.day_stem);
    const auto branch = static_cast<std::size_t>(day.day_branch);
    return "Day pillar " + chinese(stem_names[stem]) + chinese(branch_names[branch]) + " (" + stem_pinyin[stem] + "-" +
           branch_pinyin[branch] + ")";
}

// The description's lines: what the event has of its own, then the pillar.
std::string description(std::string own, const DayInfo& day, bool ba_zi) {
    if (!ba_zi) return own;
    if (!own.empty()) own += "\n";
    return own + day_pillar(day);
}

std::string note_uid(const Date& date, std::string_view text) {
    std::string hash = "note-";
    append_digits(hash, text_hash(text), 16, 16);
    return event_uid(date, hash.c_str());
}

// "Bayue shiwu", "Run liuyue chujiu".
std::string lunar_date_pinyin(const LunarDate& date) {
    std::string month = lunar_month_pinyin[static_cast<std::size_t>(date.month)];
    if (date.leap) {
        month[0] = static_cast<char>(month[0] - 'A' + 'a');
        month = "Run " + month;
    }
    return month + " " + lunar_day_pinyin[static_cast<std::size_t>(date.day)];
}

// "15 September 2026".
std::string gregorian_words(const Date& date) {
    return std::to_string(day_of(date)) + " " + month_names[static_cast<std::size_t>(month_of(date))] + " " +
           std::to_string(year_of(date));
}

// What an official arrangement makes the day of a note: a day off or a
// working day, or nothing for any other note.
DayBadge official_badge(const DayNote& note) {
    if (!note.official) return DayBadge::none;
    if (note.working_day) return DayBadge::working_day;
    return note.holiday ? DayBadge::day_off : DayBadge::none;
}

bool note_wanted(DayBadge badge, FeedContents contents) {
    return contents.notes || (contents.holidays && badge == DayBadge::day_off) ||
           (contents.workdays && badge == DayBadge::working_day);
}

void add_note_events(const Day& day, bool ba_zi, FeedContents contents, std::vector<CalendarEvent>& events) {
    const Date& date = day.date();
    // A holiday or working-day line without a text marks the day all the same.
    for (const DayNote& note : day.listed_notes()) {
        const DayBadge badge = official_badge(note);
        if (!note_wanted(badge, contents)) continue;
        const bool untitled = note.text.empty();
        std::string summary = !untitled ? note.text : note.holiday ? "Holiday" : "Working day";
        if (badge != DayBadge::none) summary = official_summary(summary, badge);
        std::string own = lunar_date_words(day.lunar());
        if (note.lunar) own += ": " + gregorian_words(date);
        // The UID follows the text as written, so that it stays from year to
        // year; an untitled holiday keeps the UID it always had.
        const std::string& written = untitled && !note.holiday ? "!" : note.written_text;
        events.push_back({date, EventKind::day_note, std::move(summary), description(std::move(own), day.calendar, ba_zi),
                          note.holiday, note_uid(date, written), note.working_day, std::nullopt, note.alarm_days,
                          badge});
        // The days off of one holiday are one event, named by its first day.
        if (badge == DayBadge::day_off) events.back().run_key = "day-off " + written;
    }
}

// "Lichun 立春", with its time when the times are asked: "Lichun 立春 04:02".
std::string term_summary(const Day& day) {
    const auto t = static_cast<std::size_t>(day.term);
    std::string summary = std::string(term_pinyin[t]) + " " + chinese(term_names[t]);
    if (!day.sky.term) return summary;
    const Date& date = day.date();
    const sky::CivilTime& time = *day.sky.term;
    char clock[16];
    if (time.date != date) {
        std::snprintf(clock, sizeof clock, " %02d-%02d %02d:%02d", month_of(time.date), day_of(time.date), time.hour,
                      time.minute);
    } else {
        std::snprintf(clock, sizeof clock, " %02d:%02d", time.hour, time.minute);
    }
    return summary + clock;
}

void add_day_events(const Day& day, bool ba_zi, const FeedContents& contents, bool arranged_year,
                    std::vector<CalendarEvent>& events) {
    const Date& date = day.date();
    const LunarDate& lunar = day.lunar();
    if (contents.lunar_days) {
        events.push_back({date, EventKind::lunar_day, lunar_date_title(lunar),
                          description(lunar_date_pinyin(lunar), day.calendar, ba_zi), false,
                          event_uid(date, "lunar-day")});
    }
    if (contents.lunar_months && lunar.day == 1) {
        events.push_back({date, EventKind::lunar_month, lunar_month_title(lunar.month, lunar.leap, day.lunar_month_length),
                          description({}, day.calendar, ba_zi), false, event_uid(date, "lunar-month")});
    }
    if (contents.solar_terms && day.term != 0) {
        const auto t = static_cast<std::size_t>(day.term);
        events.push_back({date, EventKind::solar_term, term_summary(day),
                          description(term_meanings[t], day.calendar, ba_zi), false, event_uid(date, "solar-term")});
        if (contents.term_times) events.back().utc_start = day.term_utc_seconds;
    }
    add_note_events(day, ba_zi, contents, events);
    if (contents.phases) add_phase_events(day, events);
    if (contents.almanac) add_almanac_events(day, events);
    if (contents.work_hours && is_working_day(day, arranged_year))
        events.push_back(work_hours_event(day, *contents.work_hours));
}

}  // namespace

std::string event_uid(const Date& date, std::string_view kind) {
    std::string uid = date_value(date);
    uid.reserve(uid.size() + kind.size() + 10);
    return uid.append(1, '-').append(kind).append("@moonleaf");
}

std::string lunar_month_title(int month, bool leap, int days) {
    const auto m = static_cast<std::size_t>(month);
    return (leap ? chinese(leap_mark) : std::string()) + chinese(lunar_month_names[m]) +
           chinese(month_length_mark(days)) + ", " + (leap ? "leap " : "") + month_ordinals[m] + " lunar month (" +
           std::to_string(days) + " days)";
}

std::string lunar_date_title(const LunarDate& date) {
    return (date.leap ? chinese(leap_mark) : std::string()) +
           chinese(lunar_month_names[static_cast<std::size_t>(date.month)]) +
           chinese(lunar_day_names[static_cast<std::size_t>(date.day)]);
}

std::string lunar_date_words(const LunarDate& date) { return lunar_date_title(date) + " (" + lunar_date_pinyin(date) + ")"; }

std::vector<CalendarEvent> calendar_events(const DaySpan& days, bool ba_zi, FeedContents contents, bool arranged_year) {
    std::vector<CalendarEvent> events;
    for (const Day& day : days) add_day_events(day, ba_zi, contents, arranged_year, events);
    return events;
}

}  // namespace moonleaf
