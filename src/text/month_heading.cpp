#include "text/month_heading.h"

#include <cstdio>

#include "base/run_settings.h"
#include "calendar/month_names.h"

namespace moonleaf {

void write_month_title(std::int16_t year, std::int16_t month) {
    std::fprintf(settings.output_stream, "\n\n%35s %d\n\n", month_names[static_cast<std::size_t>(month)], year);
}

void write_weekday_line() {
    std::fputs("Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday\n\n", settings.output_stream);
}

}  // namespace moonleaf
