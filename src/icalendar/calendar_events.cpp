#include "icalendar/calendar_events.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <initializer_list>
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

// The pieces joined, in one allocation: the texts of a feed's events are
// short, and a feed of many years makes tens of thousands of them.
std::string joined(std::initializer_list<std::string_view> pieces) {
    char buffer[256];
    std::size_t size = 0;
    for (const std::string_view piece : pieces) {
        if (piece.size() > sizeof buffer - size) {
            // Longer than the buffer: the rest goes on in the string.
            std::string text(buffer, size);
            for (const std::string_view& rest : pieces)
                if (&rest >= &piece) text.append(rest);
            return text;
        }
        std::memcpy(buffer + size, piece.data(), piece.size());
        size += piece.size();
    }
    return std::string(buffer, size);
}

// Appends the pieces to the text.
void append(std::string& text, std::initializer_list<std::string_view> pieces) { text += joined(pieces); }

// The calendar's names in UTF-8, made once for the run: a feed of many years
// names the same months and terms thousands of times.
struct ChineseNames {
    std::array<std::string, 13> months;
    std::array<std::string, 31> days;
    std::array<std::string, 25> terms;
    std::array<std::string, 10> stems;
    std::array<std::string, 12> branches;
    std::string leap, long_month, short_month;
};

template <std::size_t N>
std::array<std::string, N> chinese_all(const std::array<GlyphString, N>& glyphs) {
    std::array<std::string, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = chinese(glyphs[i]);
    return names;
}

const ChineseNames& chinese_names() {
    static const ChineseNames names{chinese_all(lunar_month_names), chinese_all(lunar_day_names),
                                    chinese_all(term_names),        chinese_all(stem_names),
                                    chinese_all(branch_names),      chinese(leap_mark),
                                    chinese(month_length_mark(30)), chinese(month_length_mark(29))};
    return names;
}

std::string month_title_of(int month, bool leap, int days) {
    const auto m = static_cast<std::size_t>(month);
    const ChineseNames& names = chinese_names();
    char length[output_writer_detail::longest_number];
    const char* end = put_number(length, days);
    return joined({leap ? names.leap : "", names.months[m], days == 30 ? names.long_month : names.short_month, ", ",
                   leap ? "leap " : "", month_ordinals[m], " lunar month (", {length, end}, " days)"});
}

// The texts a feed repeats on every such day, made once for the run: the
// titles of the lunar months (of 29 or 30 days, leap or not), and the
// terms' summaries and meanings.
struct RepeatedTexts {
    std::array<std::array<std::array<std::string, 2>, 2>, 13> month_titles;  // [month][leap][30 days]
    std::array<std::string, 25> term_summaries;                             // "Lichun 立春"
    std::array<std::string, 25> term_meanings;                              // "Start of Spring"
};

const RepeatedTexts& repeated_texts() {
    static const RepeatedTexts texts = [] {
        RepeatedTexts made;
        for (std::size_t m = 1; m <= 12; ++m)
            for (std::size_t leap = 0; leap < 2; ++leap)
                for (std::size_t thirty = 0; thirty < 2; ++thirty)
                    made.month_titles[m][leap][thirty] =
                        month_title_of(static_cast<int>(m), leap != 0, thirty != 0 ? 30 : 29);
        for (std::size_t t = 1; t < 25; ++t) {
            made.term_summaries[t] = joined({term_pinyin[t], " ", chinese_names().terms[t]});
            made.term_meanings[t] = moonleaf::term_meanings[t];
        }
        return made;
    }();
    return texts;
}

// "Day pillar 甲子 (Jia-Zi)".
void append_day_pillar(std::string& text, const DayInfo& day) {
    const auto stem = static_cast<std::size_t>(day.day_stem);
    const auto branch = static_cast<std::size_t>(day.day_branch);
    const ChineseNames& names = chinese_names();
    append(text, {"Day pillar ", names.stems[stem], names.branches[branch], " (", stem_pinyin[stem], "-",
                  branch_pinyin[branch], ")"});
}

// The description's lines: what the event has of its own, then the pillar.
std::string description(std::string own, const DayInfo& day, bool ba_zi) {
    if (!ba_zi) return own;
    if (!own.empty()) own += "\n";
    append_day_pillar(own, day);
    return own;
}

std::string note_uid(const Date& date, std::uint64_t key) {
    char hash[5 + 16] = {'n', 'o', 't', 'e', '-'};
    for (std::size_t i = 0; i < 16; ++i) hash[5 + i] = "0123456789abcdef"[key >> (60 - 4 * i) & 0xf];
    return event_uid(date, {hash, sizeof hash});
}

// "Bayue shiwu", "Run liuyue chujiu".
std::string lunar_date_pinyin(const LunarDate& date) {
    std::string_view month = lunar_month_pinyin[static_cast<std::size_t>(date.month)];
    const std::string_view day = lunar_day_pinyin[static_cast<std::size_t>(date.day)];
    if (!date.leap) return joined({month, " ", day});
    // "Run liuyue": the month's name no longer begins the words.
    const char lower = static_cast<char>(month[0] - 'A' + 'a');
    return joined({"Run ", {&lower, 1}, month.substr(1), " ", day});
}

// ": 15 September 2026", after a lunar note's date.
void append_gregorian_words(std::string& text, const Date& date) {
    char day[output_writer_detail::longest_number];
    char year[output_writer_detail::longest_number];
    const char* day_end = put_number(day, day_of(date));
    const char* year_end = put_number(year, year_of(date));
    append(text, {": ", {day, day_end}, " ", month_names[static_cast<std::size_t>(month_of(date))], " ",
                  {year, year_end}});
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
    // Most days of most runs have none.
    if (day.notes.empty() && !day.holiday && !day.working_day) return;
    const Date& date = day.date();
    // A holiday or working-day line without a text marks the day all the same.
    for (const DayNote& note : day.listed_notes()) {
        const DayBadge badge = official_badge(note);
        if (!note_wanted(badge, contents)) continue;
        const bool untitled = note.text.empty();
        std::string summary = !untitled ? note.text : note.holiday ? "Holiday" : "Working day";
        if (badge != DayBadge::none) summary = official_summary(summary, badge);
        std::string own = lunar_date_words(day.lunar());
        if (note.lunar) append_gregorian_words(own, date);
        // The UID follows the line, not its text, so that an edited text
        // updates the event; a day's mark without a text, which no one line
        // gives, keeps the UID it always had.
        const std::string_view written = untitled && !note.holiday ? std::string_view("!") : note.written_text;
        const std::uint64_t key = !untitled ? note.line_key : text_hash(written);
        events.push_back({date, EventKind::day_note, std::move(summary), description(std::move(own), day.calendar, ba_zi),
                          note.holiday, note_uid(date, key), note.working_day, std::nullopt, note.alarm_days,
                          badge});
        CalendarEvent& event = events.back();
        event.note_line = note.line_key;
        event.lunar_month = note.lunar_month;
        event.lunar_day = note.lunar_day;
        // The days off of one holiday in a row are one event, with the UID
        // of its first day: they join by the holiday's name.
        if (badge == DayBadge::day_off) event.run_key.append("day-off ").append(written);
    }
}

// "Lichun 立春", with its time when the times are asked: "Lichun 立春 04:02".
std::string term_summary(const Day& day) {
    const auto t = static_cast<std::size_t>(day.term);
    const std::string& summary = repeated_texts().term_summaries[t];
    if (!day.sky.term) return summary;
    const Date& date = day.date();
    const sky::CivilTime& time = *day.sky.term;
    std::string text = summary;
    text += ' ';
    if (time.date != date) {
        append_digits(text, static_cast<std::uint64_t>(static_cast<unsigned>(month_of(time.date))), 2);
        text += '-';
        append_digits(text, static_cast<std::uint64_t>(static_cast<unsigned>(day_of(time.date))), 2);
        text += ' ';
    }
    append_digits(text, static_cast<std::uint64_t>(time.hour), 2);
    text += ':';
    append_digits(text, static_cast<std::uint64_t>(time.minute), 2);
    return text;
}

void add_day_events(const Day& day, bool ba_zi, const FeedContents& contents, bool arranged_year,
                    std::vector<CalendarEvent>& events) {
    const Date& date = day.date();
    const LunarDate& lunar = day.lunar();
    // Each event is made in its place among the others, its texts each made
    // once: a feed of many years makes tens of thousands.
    const auto add = [&](EventKind kind, std::string summary, std::string own, std::string_view uid_kind) -> CalendarEvent& {
        CalendarEvent& event = events.emplace_back();
        event.date = date;
        event.kind = kind;
        event.summary = std::move(summary);
        event.description = description(std::move(own), day.calendar, ba_zi);
        event.uid = event_uid(date, uid_kind);
        return event;
    };
    if (contents.lunar_days) add(EventKind::lunar_day, lunar_date_title(lunar), lunar_date_pinyin(lunar), "lunar-day");
    if (contents.lunar_months && lunar.day == 1) {
        add(EventKind::lunar_month, lunar_month_title(lunar.month, lunar.leap, day.lunar_month_length), {},
            "lunar-month");
    }
    if (contents.solar_terms && day.term != 0) {
        const auto t = static_cast<std::size_t>(day.term);
        CalendarEvent& event =
            add(EventKind::solar_term, term_summary(day), repeated_texts().term_meanings[t], "solar-term");
        if (contents.term_times) event.utc_start = day.term_utc_seconds;
    }
    add_note_events(day, ba_zi, contents, events);
    if (contents.phases) add_phase_events(day, events);
    if (contents.almanac) add_almanac_events(day, events);
    if (contents.work_hours && is_working_day(day, arranged_year))
        events.push_back(work_hours_event(day, *contents.work_hours));
}

}  // namespace

std::string event_uid(const Date& date, std::string_view kind) {
    // The date's digits as a DATE value writes them, then the rest, in the
    // string's own room: a feed makes one for every event.
    constexpr std::string_view tail = "@moonleaf";
    std::string uid(8 + 1 + kind.size() + tail.size(), '-');
    struct Digits {
        char* to;
        void literal(std::string_view bytes) { std::memcpy(to, bytes.data(), std::min<std::size_t>(bytes.size(), 8)); }
    } digits{uid.data()};
    put_date(digits, date);
    std::memcpy(uid.data() + 9, kind.data(), kind.size());
    std::memcpy(uid.data() + 9 + kind.size(), tail.data(), tail.size());
    return uid;
}

std::string lunar_month_title(int month, bool leap, int days) {
    if (month >= 1 && month <= 12 && (days == 29 || days == 30))
        return repeated_texts().month_titles[static_cast<std::size_t>(month)][leap ? 1 : 0][days == 30 ? 1 : 0];
    return month_title_of(month, leap, days);
}

std::string lunar_date_words(const LunarDate& date) {
    const ChineseNames& names = chinese_names();
    const std::string_view month = names.months[static_cast<std::size_t>(date.month)];
    const std::string_view day = names.days[static_cast<std::size_t>(date.day)];
    const std::string_view month_pinyin = lunar_month_pinyin[static_cast<std::size_t>(date.month)];
    const std::string_view day_pinyin = lunar_day_pinyin[static_cast<std::size_t>(date.day)];
    if (!date.leap) return joined({month, day, " (", month_pinyin, " ", day_pinyin, ")"});
    // As lunar_date_pinyin writes a leap month: "Run liuyue".
    const char lower = static_cast<char>(month_pinyin[0] - 'A' + 'a');
    return joined({names.leap, month, day, " (Run ", {&lower, 1}, month_pinyin.substr(1), " ", day_pinyin, ")"});
}

std::string lunar_date_title(const LunarDate& date) {
    const ChineseNames& names = chinese_names();
    return joined({date.leap ? names.leap : "", names.months[static_cast<std::size_t>(date.month)],
                   names.days[static_cast<std::size_t>(date.day)]});
}

std::vector<CalendarEvent> calendar_events(const DaySpan& days, bool ba_zi, FeedContents contents, bool arranged_year) {
    std::vector<CalendarEvent> events;
    append_calendar_events(days, ba_zi, contents, events, arranged_year);
    return events;
}

void append_calendar_events(const DaySpan& days, bool ba_zi, FeedContents contents, std::vector<CalendarEvent>& events,
                            bool arranged_year) {
    // Without the kinds of every day, most days have no event: a lunar
    // month begins on one day of thirty, a term on one of fifteen.
    const bool every_day = contents.lunar_days || contents.phases || contents.almanac || contents.work_hours;
    for (const Day& day : days) {
        if (!every_day && day.lunar().day != 1 && day.term == 0 && day.notes.empty() && !day.holiday &&
            !day.working_day)
            continue;
        add_day_events(day, ba_zi, contents, arranged_year, events);
    }
}

}  // namespace moonleaf
