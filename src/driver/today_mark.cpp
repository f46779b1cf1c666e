#include "driver/today_mark.h"

#include "base/platform.h"

namespace moonleaf {

std::optional<CalendarDay> today_mark(const RunSettings& run) {
    Platform& p = platform();
    if (run.output_path || !p.standard_output_is_terminal()) return std::nullopt;
    // Without TERM nothing says the terminal knows the escape codes.
    const std::optional<std::string> term = p.environment("TERM");
    if (!term || term->empty() || *term == "dumb") return std::nullopt;
    if (p.environment("NO_COLOR")) return std::nullopt;
    const YearMonth now = p.local_year_month();
    return CalendarDay{static_cast<std::int16_t>(now.year), static_cast<std::int16_t>(now.month),
                       static_cast<std::int16_t>(now.day)};
}

}  // namespace moonleaf
