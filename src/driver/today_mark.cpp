#include "driver/today_mark.h"

#include "base/platform.h"

namespace moonleaf {

std::optional<CalendarDay> today_mark(const RunSettings& run) {
    Platform& p = platform();
    if (run.output_path || !p.standard_output_is_terminal()) return std::nullopt;
    // Without TERM nothing says the terminal knows the escape codes.
    const std::optional<std::string> term = p.environment("TERM");
    if (!term || term->empty() || *term == "dumb") return std::nullopt;
    // NO_COLOR counts when it is set and not empty, as the convention has it.
    const std::optional<std::string> no_color = p.environment("NO_COLOR");
    if (no_color && !no_color->empty()) return std::nullopt;
    const YearMonth now = p.local_year_month();
    return CalendarDay{static_cast<std::int16_t>(now.year), static_cast<std::int16_t>(now.month),
                       static_cast<std::int16_t>(now.day)};
}

}  // namespace moonleaf
