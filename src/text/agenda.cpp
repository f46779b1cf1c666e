#include "text/agenda.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/month_names.h"
#include "calendar/pinyin_names.h"
#include "model/day_span.h"
#include "glyphs/phrases.h"
#include "text/almanac_lines.h"
#include "text/day_entry.h"
#include "text/sky_entry.h"

namespace moonleaf {
namespace {

// "2027-09-15 Wed  L08/15   ": the date as ISO 8601 writes it, which sorts
// and greps as it reads.
void write_line_start(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day) {
    const Date& date = day.date();
    out.number(year_of(date), FieldWidth{4}, Fill::zeros).character('-');
    out.number(month_of(date), FieldWidth{2}, Fill::zeros).character('-');
    out.number(day_of(date), FieldWidth{2}, Fill::zeros).character(' ');
    write_weekday_and_lunar_date(out, form, words, day);
}

// "8th lunar month begins (30 days)", "leap 6th lunar month begins (29
// days)"; 八月大, 闰六月小.
void write_month_start(OutputWriter& out, const OutputForm& form, const Day& day) {
    const LunarDate& lunar = day.lunar();
    const auto month = static_cast<std::size_t>(lunar.month);
    if (form.encoding == TextEncoding::ascii) {
        out.literal(lunar.leap ? "leap " : "").literal(month_ordinals[month]).literal(" lunar month begins (");
        out.number(day.lunar_month_length).literal(" days)");
        return;
    }
    if (lunar.leap) write_chinese_phrase(out, form, leap_mark);
    write_chinese_phrase(out, form, lunar_month_names[month]);
    write_chinese_phrase(out, form, month_length_mark(day.lunar_month_length));
}

// What a pillar is of: "year", "month" or "day"; 年, 月, 日.
struct PillarOf {
    const char* word;
    GlyphString mark;
};
const PillarOf year_pillar{"year", year_mark};
const PillarOf month_pillar{"month", lunar_month_names[0]};
const PillarOf day_pillar{"day", lunar_day_names[0]};

// "Guiyou day"; 癸酉日.
void write_pillar(OutputWriter& out, const OutputForm& form, int stem, int branch, const PillarOf& of) {
    if (form.encoding == TextEncoding::ascii) {
        const std::string_view name = branch_pinyin[static_cast<std::size_t>(branch)];
        out.literal(stem_pinyin[static_cast<std::size_t>(stem)])
            .character(static_cast<char>(name[0] - 'A' + 'a'))
            .literal(name.substr(1))
            .character(' ')
            .literal(of.word);
        return;
    }
    for (GlyphString phrase :
         {stem_names[static_cast<std::size_t>(stem)], branch_names[static_cast<std::size_t>(branch)], of.mark})
        write_chinese_phrase(out, form, phrase);
}

// "Bingwu year Gengyin month"; 丙午年庚寅月.
void write_year_and_month(OutputWriter& out, const OutputForm& form, const YearMonthPillars& p) {
    write_pillar(out, form, p.year_stem, p.year_branch, year_pillar);
    if (form.encoding == TextEncoding::ascii) out.character(' ');
    write_pillar(out, form, p.month_stem, p.month_branch, month_pillar);
}

// The clock time of a change of the pillars: "04:02".
void write_clock(OutputWriter& out, const PracticePillars::Change& change) {
    out.number(change.hour, FieldWidth{2}, Fill::zeros).character(':').number(change.minute, FieldWidth{2}, Fill::zeros);
}

// "Bingwu year Gengyin month from 04:02"; 丙午年庚寅月 04:02. A change in
// the 23:00 hour that opens the day (with "Day pillar: 23") is told as of the
// evening before: "from 23:30 the evening before"; 5日23:30.
void write_change(OutputWriter& out, const OutputForm& form, const Day& day, const PracticePillars::Change& change) {
    write_year_and_month(out, form, change.pillars);
    out.literal(form.encoding == TextEncoding::ascii ? " from " : " ");
    if (change.evening_before && form.encoding != TextEncoding::ascii) {
        out.number(day_of(Date{std::chrono::sys_days{day.date()} - std::chrono::days{1}}));
        write_chinese_phrase(out, form, lunar_day_names[0]);
    }
    write_clock(out, change);
    if (change.evening_before && form.encoding == TextEncoding::ascii) out.literal(" the evening before");
}

// The day's pillars: the day's alone by the lunar calendar; in practice the
// year, month and day pillars at the day's start, and the change of a 节
// within it: "Yisi year Jichou month Jiyou day (Bingwu year Gengyin month
// from 04:02)".
void write_day_pillars(OutputWriter& out, const OutputForm& form, const Day& day, PillarRule rule) {
    if (rule.practice) {
        const PracticePillars p = day.practice_pillars(rule.day_start);
        write_year_and_month(out, form, p.at_start);
        if (form.encoding == TextEncoding::ascii) out.character(' ');
        write_pillar(out, form, day.calendar.day_stem, day.calendar.day_branch, day_pillar);
        if (p.change) {
            out.literal(" (");
            write_change(out, form, day, *p.change);
            out.character(')');
        }
        return;
    }
    write_pillar(out, form, day.calendar.day_stem, day.calendar.day_branch, day_pillar);
}

}  // namespace

void write_day_line(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day,
                    NoteEncoder& encoder, PillarRule pillars, bool almanac) {
    write_line_start(out, form, words, day);
    write_day_pillars(out, form, day, pillars);
    if (day.lunar().day == 1) {
        out.literal("  ");
        write_month_start(out, form, day);
    }
    if (day.term != 0) {
        out.literal("  ");
        write_term(out, form, day.term);
    }
    for (const DayNote& note : day.listed_notes()) {
        out.literal("  ");
        write_note(out, form, encoder, note);
    }
    out.character('\n');
    if (almanac) {
        AlmanacEncoder words(encoder);
        write_almanac_lines(out, form, words, day, day_line_items, [] {});
    }
}

void write_agenda(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& days,
                  NoteEncoder& encoder, PillarRule pillars, bool almanac) {
    AlmanacEncoder almanac_words(encoder);
    for (const Day& day : days) {
        if (day.lunar().day == 1) {
            write_line_start(out, form, words, day);
            write_month_start(out, form, day);
            out.character('\n');
        }
        // In practice, the pillars that a 节 begins, at its instant.
        if (pillars.practice) {
            if (const PracticePillars p = day.practice_pillars(pillars.day_start); p.change) {
                write_line_start(out, form, words, day);
                write_change(out, form, day, *p.change);
                out.character('\n');
            }
        }
        // With the times asked for, the term comes with its time, and the
        // Moon's phases after it.
        if (day.term != 0 && !day.sky.term) {
            write_line_start(out, form, words, day);
            write_term(out, form, day.term);
            out.character('\n');
        }
        write_sky_lines(out, form, encoder, day, [&] { write_line_start(out, form, words, day); });
        for (const DayNote& note : day.listed_notes()) {
            write_line_start(out, form, words, day);
            write_note(out, form, encoder, note);
            out.character('\n');
        }
        if (almanac)
            write_almanac_lines(out, form, almanac_words, day, listed_items,
                                [&] { write_line_start(out, form, words, day); });
    }
}

}  // namespace moonleaf
