#include "text/agenda.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

#include "calendar/day_computation.h"
#include "calendar/month_names.h"
#include "calendar/pinyin_names.h"
#include "calendar/solar_terms.h"
#include "glyphs/phrases.h"
#include "text/day_entry.h"
#include "text/sky_entry.h"

namespace moonleaf {
namespace {

// "2027-09-15 Wed  L08/15   ": the date as ISO 8601 writes it, which sorts
// and greps as it reads.
void write_line_start(OutputWriter& out, OutputMode mode, const Date& date) {
    out.number(year_of(date), FieldWidth{4}, Fill::zeros).character('-');
    out.number(month_of(date), FieldWidth{2}, Fill::zeros).character('-');
    out.number(day_of(date), FieldWidth{2}, Fill::zeros).character(' ');
    write_weekday_and_lunar_date(out, mode, std::chrono::sys_days{date});
}

// "8th lunar month begins", "leap 6th lunar month begins"; 八月, 闰六月.
void write_month_start(OutputWriter& out, OutputMode mode, const LunarDate& lunar) {
    const auto month = static_cast<std::size_t>(lunar.month);
    if (mode == OutputMode::ascii) {
        out.literal(lunar.leap ? "leap " : "").literal(month_ordinals[month]).literal(" lunar month begins");
        return;
    }
    if (lunar.leap) write_chinese_phrase(out, mode, leap_mark);
    write_chinese_phrase(out, mode, lunar_month_names[month]);
}

// "Guiyou day"; 癸酉日.
void write_day_pillar(OutputWriter& out, OutputMode mode, const DayInfo& info) {
    if (mode == OutputMode::ascii) {
        const std::string_view branch = branch_pinyin[static_cast<std::size_t>(info.day_branch)];
        out.literal(stem_pinyin[static_cast<std::size_t>(info.day_stem)])
            .character(static_cast<char>(branch[0] - 'A' + 'a'))
            .literal(branch.substr(1))
            .literal(" day");
        return;
    }
    for (GlyphString phrase : {stem_names[static_cast<std::size_t>(info.day_stem)],
                               branch_names[static_cast<std::size_t>(info.day_branch)], lunar_day_names[0]})
        write_chinese_phrase(out, mode, phrase);
}

}  // namespace

void write_day_line(OutputWriter& out, OutputMode mode, const Date& date, const DayNotes& notes,
                    NoteEncoder& encoder) {
    const DayInfo info = day_info_of(date);
    write_line_start(out, mode, date);
    write_day_pillar(out, mode, info);
    if (const int term = term_of_day(info); term != 0) {
        out.literal("  ");
        write_term(out, mode, term);
    }
    for (const DayNote& note : notes.lines_of(month_of(date), day_of(date))) {
        out.literal("  ");
        write_note(out, mode, encoder, note);
    }
    out.character('\n');
}

void write_agenda(OutputWriter& out, OutputMode mode, const AgendaDays& days, NoteEncoder& encoder,
                  const sky::SkyDays* sky) {
    using std::chrono::sys_days;
    const sys_days last{days.last};
    for (sys_days day{days.first}; day <= last; day += std::chrono::days{1}) {
        const Date date{day};
        const DayInfo info = day_info_of(date);
        if (info.lunar.day == 1) {
            write_line_start(out, mode, date);
            write_month_start(out, mode, info.lunar);
            out.character('\n');
        }
        if (sky != nullptr) {
            write_sky_lines(out, mode, encoder, sky->of(date, term_of_day(info)), date, term_of_day(info),
                            [&] { write_line_start(out, mode, date); });
        } else if (const int term = term_of_day(info); term != 0) {
            write_line_start(out, mode, date);
            write_term(out, mode, term);
            out.character('\n');
        }
        const auto year = static_cast<std::size_t>(year_of(date) - year_of(days.first));
        const DayNotes& notes = year < days.notes.size() ? *days.notes[year] : no_day_notes();
        for (const DayNote& note : notes.lines_of(month_of(date), day_of(date))) {
            write_line_start(out, mode, date);
            write_note(out, mode, encoder, note);
            out.character('\n');
        }
    }
}

}  // namespace moonleaf
