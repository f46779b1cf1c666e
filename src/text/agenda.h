// The agenda: what the days from a first to a last bring, one line each,
// in date order and ready for grep: the first day of a lunar month, a solar
// term, every note of the day.
#pragma once

#include <memory>
#include <vector>

#include "base/date.h"
#include "base/output_form.h"
#include "base/output_writer.h"
#include "glyphs/note_encoding.h"
#include "model/day.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "pillars/practice_pillars.h"
#include "text/chinese_words.h"

namespace moonleaf {

struct AgendaDays {
    Date first;
    Date last;  // never before first
    // The notes of every year the days touch, each settled for its own year:
    // notes[i] belongs to the year of first plus i.
    std::vector<std::unique_ptr<const DayNotes>> notes;
};

// "2027-09-15 Wed  L08/15   Mid-Autumn Festival *" for each thing a day of
// the agenda's (days_between) brings, in the form's characters: pinyin
// names in ASCII, Chinese ones in the other encodings. On one day the
// month's beginning, then the term, then the notes in order. A day that
// brings nothing has no line. A month's beginning says its length: "8th
// lunar month begins (30 days)", 八月大 (大 for 30 days, 小 for 29). Where
// the days carry their sky, the term carries its time and the Moon's phases
// follow it. The weekdays are named as words has them, the notes written by
// the encoder. With the pillars of practice, the year and month pillars that
// each 节 begins, with its time, after the month's beginning: "2026-02-04
// Wed  L12/17   Bingwu year Gengyin month from 04:02". With the almanac,
// each day's 宜 and 忌 and its counted days of the terms after its notes
// (almanac_lines.h): "2026-02-04 Wed  L12/17   Good for: jisi qifu".
void write_agenda(OutputWriter& out, const OutputForm& form, WeekdayWords words, const DaySpan& days,
                  NoteEncoder& encoder, PillarRule pillars = {}, bool almanac = false);

// One line for one day, for a prompt or a status bar: the agenda's start of
// a line, then the day's stem and branch (Guiyou day; 癸酉日), on the first
// day of a lunar month the month and its length as the agenda has them, its
// solar term and its notes, two blanks between them: "2027-09-15 Wed  L08/15
// Guiyou day  Mid-Autumn Festival *". With the pillars of practice, the year
// and month pillars at the day's start come before the day's, and on the day
// of a 节 those it begins with their time: "Yisi year Jichou month Jiyou day
// (Bingwu year Gengyin month from 04:02)"; 乙巳年己丑月己酉日 (丙午年庚寅月 04:02).
// With the almanac, the line is followed by one for each item of the day's
// almanac (almanac_lines.h): "宜 祭祀 祈福", "冲煞 冲(庚寅)虎 煞东", ...
void write_day_line(OutputWriter& out, const OutputForm& form, WeekdayWords words, const Day& day,
                    NoteEncoder& encoder, PillarRule pillars = {}, bool almanac = false);

}  // namespace moonleaf
