#include "driver/today_mark.h"

namespace moonleaf {

std::optional<Date> today_mark(const RunSettings& run, Platform& p) {
    if (run.output_path || !p.standard_output_is_terminal()) return std::nullopt;
    // Without TERM nothing says the terminal knows the escape codes.
    const std::optional<std::string> term = p.environment("TERM");
    if (!term || term->empty() || *term == "dumb") return std::nullopt;
    // NO_COLOR counts when it is set and not empty, as the convention has it.
    const std::optional<std::string> no_color = p.environment("NO_COLOR");
    if (no_color && !no_color->empty()) return std::nullopt;
    return p.local_date();
}

}  // namespace moonleaf
