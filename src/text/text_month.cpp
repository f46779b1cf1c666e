#include "text/text_month.h"

#include "text/ascii_month.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"

namespace moonleaf {

void print_text_month(OutputWriter& out, const TextStyle& style, std::int16_t year, std::int16_t month) {
    TextMonth text = text_month_of(year, month, style.ba_zi);
    const std::optional<Date>& today = style.today;
    if (today && year_of(*today) == year && month_of(*today) == month) text.today = day_of(*today);
    if (style.mode == OutputMode::ascii) {
        print_ascii_month(out, style.ba_zi, year, month, text);
    } else {
        print_chinese_month(out, style, year, month, text);
    }
}

}  // namespace moonleaf
