/*
 * Writes the pieces of a day's line straight to the writer, so the order of calls is the order on
 * the line. The encoding of the form picks between plain ASCII and Chinese phrases, which
 * chinese_text converts and measures in columns. HZ brackets go on last, around a whole phrase. No
 * state is kept between calls; the note encoder belongs to the caller.
 */
#include "text/day_entry.h"

#include <array>
#include <cstddef>

#include "glyphs/note_encoding.h"
#include "glyphs/phrases.h"
#include "text/chinese_text.h"

namespace moonleaf {
namespace {

constexpr std::array<const char*, 7> abbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool is_chinese_mode(const OutputForm& form) { return form.encoding != TextEncoding::ascii; }

// HZ codes stand between "~{" and "~}", which take no column once the text
// is read as HZ.
ChineseText in_hz_brackets(ChineseText text) {
    // The columns are counted before the brackets: 八月十五 becomes 12 bytes but stays 8 columns, so
    // write_padded still adds four blanks.
    return {"~{" + text.bytes + "~}", text.bytes.size()};
}

}  // namespace

const char* weekday_abbreviation(unsigned weekday) { return abbreviations[weekday % 7]; }

void write_lunar_date(OutputWriter& out, const OutputForm& form, const LunarDate& lunar) {
    if (!is_chinese_mode(form)) {
        out.character('L').number(lunar.month, FieldWidth{2}, Fill::zeros);
        if (lunar.leap) out.character('R');
        out.character('/').number(lunar.day, FieldWidth{2}, Fill::zeros);
        // The blank stands in for the R, keeping both forms seven columns wide.
        if (!lunar.leap) out.character(' ');
        return;
    }
    ChineseText date = lunar.leap ? chinese_text(leap_mark, form) : ChineseText{};
    // Month and day index the name tables unchecked, so both must be within them.
    const ChineseText month = chinese_text(lunar_month_names[static_cast<std::size_t>(lunar.month)], form);
    const ChineseText day = chinese_text(lunar_day_names[static_cast<std::size_t>(lunar.day)], form);
    date.bytes += month.bytes + day.bytes;
    date.columns += month.columns + day.columns;
    // Bracketing the joined date gives one pair, and doing it before padding leaves the blanks
    // outside.
    if (form.encoding == TextEncoding::hz) date = in_hz_brackets(std::move(date));
    write_padded(out, date, 12, Align::left);
}

void write_weekday_and_lunar_date(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day) {
    if (words == WeekdayWords::chinese) {
        // These characters are UTF-8 and are not converted to the form's encoding.
        out.literal(chinese_weekday_name(day.weekday.c_encoding(), form)).character(' ');
    } else {
        out.literal(weekday_abbreviation(day.weekday.c_encoding())).literal("  ");
    }
    write_lunar_date(out, form, day.lunar());
    out.literal("  ");
}

void write_chinese_phrase(OutputWriter& out, const OutputForm& form, GlyphString phrase) {
    ChineseText text = chinese_text(phrase, form);
    if (form.encoding == TextEncoding::hz) text = in_hz_brackets(std::move(text));
    out.literal(text.bytes);
}

char note_mark(const Day& day) {
    // A holiday wins over a working day, and either hides the plus.
    if (day.holiday) return '*';
    if (day.working_day) return '!';
    return day.notes.empty() ? '\0' : '+';
}

void write_note(OutputWriter& out, const OutputForm& form, NoteEncoder& encoder, const DayNote& note) {
    if (!note.text.empty()) {
        out.literal(encoder.text(note.text));
    } else {
        out.literal(note.holiday ? "Holiday" : "Working day");
    }
    if (note.holiday) out.literal(" *");
    if (note.working_day) out.literal(" !");
    if (!note.official || !(note.holiday || note.working_day)) return;
    out.character(' ');
    if (form.encoding == TextEncoding::ascii) {
        // With both flags set, the working day decides the tag.
        out.literal(note.working_day ? "[work]" : "[off]");
    } else {
        out.literal(encoder.text(note.working_day ? "班" : "休"));
    }
}

}  // namespace moonleaf
