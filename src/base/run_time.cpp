#include "base/run_time.h"

#include <string>


namespace moonleaf {

std::optional<std::int64_t> run_time_utc(Platform& platform) {
    const std::optional<std::string> fixed = platform.environment(fixed_time_variable);
    // Empty counts as unset, as the convention has it.
    if (!fixed || fixed->empty()) return platform.utc_seconds();
    std::int64_t seconds = 0;
    for (const char c : *fixed) {
        if (c < '0' || c > '9') return std::nullopt;
        seconds = 10 * seconds + (c - '0');
        if (seconds > last_stamp_seconds) return std::nullopt;
    }
    return seconds;
}

}  // namespace moonleaf
