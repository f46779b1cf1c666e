/*
 * Prints one month from its days: the grid is built first, then completed with today and the
 * pillars, then printed, and the notes follow below it. The span must not be empty, since its
 * first day gives the year and month.
 */
#include "text/text_month.h"

#include "text/ascii_month.h"
#include "model/day_span.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"
#include "text/note_list.h"

namespace moonleaf {

void print_text_month(OutputWriter& out, const RunStyle& style, const DaySpan& days, NoteEncoder& encoder) {
    const auto year = static_cast<std::int16_t>(year_of(days.front().date()));
    const auto month = static_cast<std::int16_t>(month_of(days.front().date()));
    TextMonth text = text_month_of(days, style.bazi, style.week_start,
                                   style.week_numbers ? WeekNumbers::iso : WeekNumbers::none);
    const std::optional<Date>& today = style.today_mark;
    // Year and month must both match, or the same day number would be marked in every month of the
    // run; otherwise today stays 0, which marks no cell.
    if (today && year_of(*today) == year && month_of(*today) == month) text.today = day_of(*today);
    if (style.bazi) text.pillars = pillars_of_month(days.days, style.pillars);
    if (style.output.encoding == TextEncoding::ascii) {
        print_ascii_month(out, style, year, month, text);
    } else {
        print_chinese_month(out, style, year, month, text);
    }
    write_month_notes(out, style.output, weekday_words(style.headings), days, encoder, style.almanac);
}

}  // namespace moonleaf
