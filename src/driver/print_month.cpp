/*
 * Chooses by the global output mode: a page mode draws without out, which only the text grid
 * receives.
 */
#include "driver/print_month.h"

#include "base/run_settings.h"
#include "layouts/month_page.h"
#include "text/text_month.h"

namespace moonleaf {

void print_month(OutputWriter& out, std::int16_t year, std::int16_t month) {
    if (is_page_mode(settings.output_mode)) {
        print_month_page(year, month);
    } else {
        print_text_month(out, year, month);
    }
}

}  // namespace moonleaf
