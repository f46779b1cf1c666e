#include "text/month_heading.h"

#include <cstddef>

#include "calendar/month_names.h"

namespace moonleaf {

void write_month_title(OutputWriter& out, std::int16_t year, std::int16_t month) {
    out.literal("\n\n").field(month_names[static_cast<std::size_t>(month)], FieldWidth{35}, Align::right);
    out.character(' ').number(year).literal("\n\n");
}

void write_weekday_line(OutputWriter& out) {
    out.literal("Sunday    Monday    Tuesday   Wednesday Thursday  Friday    Saturday\n\n");
}

}  // namespace moonleaf
