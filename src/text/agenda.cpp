#include "text/agenda.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/month_names.h"
#include "calendar/pinyin_names.h"
#include "model/day_span.h"
#include "glyphs/phrases.h"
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

// "Guiyou day"; 癸酉日.
void write_day_pillar(OutputWriter& out, const OutputForm& form, const DayInfo& info) {
    if (form.encoding == TextEncoding::ascii) {
        const std::string_view branch = branch_pinyin[static_cast<std::size_t>(info.day_branch)];
        out.literal(stem_pinyin[static_cast<std::size_t>(info.day_stem)])
            .character(static_cast<char>(branch[0] - 'A' + 'a'))
            .literal(branch.substr(1))
            .literal(" day");
        return;
    }
    for (GlyphString phrase : {stem_names[static_cast<std::size_t>(info.day_stem)],
                               branch_names[static_cast<std::size_t>(info.day_branch)], lunar_day_names[0]})
        write_chinese_phrase(out, form, phrase);
}

}  // namespace

void write_day_line(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day,
                    NoteEncoder& encoder) {
    write_line_start(out, form, words, day);
    write_day_pillar(out, form, day.calendar);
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
}

void write_agenda(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& days,
                  NoteEncoder& encoder) {
    for (const Day& day : days) {
        if (day.lunar().day == 1) {
            write_line_start(out, form, words, day);
            write_month_start(out, form, day);
            out.character('\n');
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
    }
}

}  // namespace moonleaf
