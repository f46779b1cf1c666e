#include "text/text_month.h"

#include "text/ascii_month.h"
#include "model/day_span.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"
#include "text/note_list.h"

namespace moonleaf {

void print_text_month(OutputWriter& out, const TextStyle& style, std::int16_t year, std::int16_t month,
                      const DayNotes& notes, NoteEncoder& encoder) {
    const DaySpan days = month_days(year, month, notes, style.sky);
    TextMonth text = text_month_of(days, style.ba_zi, style.week_start);
    const std::optional<Date>& today = style.today;
    if (today && year_of(*today) == year && month_of(*today) == month) text.today = day_of(*today);
    if (style.mode == OutputMode::ascii) {
        print_ascii_month(out, style, year, month, text);
    } else {
        print_chinese_month(out, style, year, month, text);
    }
    write_month_notes(out, style.mode, weekday_words(style.chinese_heads, style.mode), days, encoder);
}

}  // namespace moonleaf
