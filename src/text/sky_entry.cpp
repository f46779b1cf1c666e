/*
 * Writes the names and times of solar terms and Moon phases in the run's encoding. Names come out
 * in English or pinyin for ASCII and in Chinese otherwise, and the clock follows in digits in
 * either case.
 */
#include "text/sky_entry.h"

#include <cstddef>

#include "calendar/pinyin_names.h"
#include "glyphs/phrases.h"
#include "sky/phase_names.h"
#include "text/day_entry.h"

namespace moonleaf {

void write_term(OutputWriter& out, const OutputForm& form, int term) {
    const auto t = static_cast<std::size_t>(term);
    if (form.encoding == TextEncoding::ascii) {
        out.literal(term_pinyin[t]).literal(" (").literal(term_meanings[t]).character(')');
        return;
    }
    write_chinese_phrase(out, form, term_names[t]);
}

void write_clock(OutputWriter& out, const sky::CivilTime& time, const Date& shown) {
    out.character(' ');
    // The line is already headed by the shown day, so the month and day are added only when the
    // instant falls on another one: a time of 20:02 on 3 February listed under 4 February becomes
    // " 02-03 20:02". The year is left out.
    if (time.date != shown) {
        out.number(month_of(time.date), FieldWidth{2}, Fill::zeros).character('-');
        out.number(day_of(time.date), FieldWidth{2}, Fill::zeros).character(' ');
    }
    out.number(time.hour, FieldWidth{2}, Fill::zeros).character(':');
    out.number(time.minute, FieldWidth{2}, Fill::zeros);
}

void write_phase(OutputWriter& out, const OutputForm& form, NoteEncoder& encoder, const sky::PhaseTime& phase,
                 const Date& shown) {
    const auto p = static_cast<std::size_t>(phase.phase);
    // The Chinese names go through the note encoder, which writes them in
    // GB, HZ or BIG-5 as notes are; ASCII writes the English ones.
    if (form.encoding == TextEncoding::ascii) {
        out.literal(sky::phase_english_names[p]);
    } else {
        out.literal(encoder.text(sky::phase_chinese_names[p]));
    }
    // The clock brings its own leading space, so none is written after the name.
    write_clock(out, phase.time, shown);
}

}  // namespace moonleaf
