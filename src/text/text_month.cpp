#include "text/text_month.h"

#include "text/ascii_month.h"
#include "text/chinese_month.h"
#include "text/day_entry.h"
#include "text/month_grid.h"
#include "text/note_list.h"

namespace moonleaf {

void print_text_month(OutputWriter& out, const TextStyle& style, std::int16_t year, std::int16_t month,
                      const DayNotes& notes, NoteEncoder& encoder) {
    TextMonth text = text_month_of(year, month, style.ba_zi, style.week_start);
    for (auto& row : text.grid) {
        for (DayCell& cell : row) {
            if (cell.day != 0)
                cell.note_mark = note_mark(notes, month, cell.day);
        }
    }
    const std::optional<Date>& today = style.today;
    if (today && year_of(*today) == year && month_of(*today) == month) text.today = day_of(*today);
    if (style.mode == OutputMode::ascii) {
        print_ascii_month(out, style, year, month, text);
    } else {
        print_chinese_month(out, style, year, month, text);
    }
    write_month_notes(out, style.mode, year, month, notes, encoder, style.sky);
}

}  // namespace moonleaf
