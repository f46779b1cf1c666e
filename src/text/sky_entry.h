// What the text calendars and the agenda write of the sky on a day, when the
// times are asked for: a solar term with the minute it begins, the Moon's
// phases with theirs.
#pragma once

#include "base/date.h"
#include "base/output_form.h"
#include "base/output_writer.h"
#include "glyphs/note_encoding.h"
#include "model/day.h"
#include "sky/day_sky.h"

namespace moonleaf {

// "Qiufen (Autumn Equinox)"; 秋分.
void write_term(OutputWriter& out, const OutputForm& form, int term);

// " 04:02": the minute that holds the instant; " 02-03 20:02" when, in the
// zone asked for, the instant falls on another day than the one shown.
void write_clock(OutputWriter& out, const sky::CivilTime& time, const Date& shown);

// "Full moon 20:01"; 望 20:01.
void write_phase(OutputWriter& out, const OutputForm& form, NoteEncoder& encoder, const sky::PhaseTime& phase,
                 const Date& shown);

// Every line of a day's sky when the times are asked for: the term with its
// time (when the day has one), then each phase; each line starts as
// start_line writes it.
template <typename StartLine>
void write_sky_lines(OutputWriter& out, const OutputForm& form, NoteEncoder& encoder, const Day& day, StartLine start_line) {
    const sky::DaySky& sky = day.sky;
    if (sky.term) {
        start_line();
        write_term(out, form, day.term);
        write_clock(out, *sky.term, day.date());
        out.character('\n');
    }
    for (std::size_t i = 0; i < sky.phase_count; ++i) {
        start_line();
        write_phase(out, form, encoder, sky.phases[i], day.date());
        out.character('\n');
    }
}

}  // namespace moonleaf
