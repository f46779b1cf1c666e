// How a text calendar is written: its characters, whether the cells show the
// Ba Zi pillars, and the day it marks as today.
#pragma once

#include <optional>

#include "base/date.h"
#include "base/output_mode.h"

namespace moonleaf {

struct TextStyle {
    OutputMode mode = OutputMode::ascii;  // ASCII, or the encoding of the Chinese text
    bool ba_zi = false;
    // Today, shown in reverse video when its month is printed; none for
    // files, pipes and plain terminals.
    std::optional<Date> today;
};

}  // namespace moonleaf
