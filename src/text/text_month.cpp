#include "text/text_month.h"

#include "base/run_settings.h"
#include "text/ascii_month.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"

namespace moonleaf {

void print_text_month(OutputWriter& out, std::int16_t year, std::int16_t month) {
    TextMonth text = text_month_of(year, month, settings.bazi != 0);
    const std::optional<Date>& today = settings.today_mark;
    if (today && year_of(*today) == year && month_of(*today) == month) text.today = day_of(*today);
    if (settings.output_mode == OutputMode::ascii) {
        print_ascii_month(out, year, month, text);
    } else {
        print_chinese_month(out, year, month, text);
    }
}

}  // namespace moonleaf
