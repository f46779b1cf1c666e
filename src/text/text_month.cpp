#include "text/text_month.h"

#include "base/run_settings.h"
#include "text/ascii_month.h"
#include "text/chinese_month.h"
#include "text/month_grid.h"

namespace moonleaf {

void print_text_month(std::int16_t year, std::int16_t month) {
    const TextMonth text = text_month_of(year, month, settings.bazi != 0);
    if (settings.output_mode == OutputMode::ascii) {
        print_ascii_month(year, month, text);
    } else {
        print_chinese_month(year, month, text);
    }
}

}  // namespace moonleaf
