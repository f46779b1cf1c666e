// The sizes of a wall calendar's month pages, legible from across a room:
// notes of 9 points and lunar text of 48 dots (4 mm) on A4, in proportion to
// the short side of other sheets (13 points and 68 dots on A3), the lunar
// text right of the day number with its foot on the number's baseline, clear
// of the cell above, and the notes below both.
#pragma once

#include <cstdint>
#include <span>

#include "driver/run_settings.h"

namespace moonleaf {

// Whether a run's pages take the wall sizes: with "Style: wall", and with a
// font unless "Style: classic" keeps the small sizes.
bool wall_sizes_apply(PageStyle style, bool font);

// The wall sizes in the settings, but for the numbers that a resource file's
// key gave, which keep their values, and the wall calendar's month and year
// pages (wall_pages). The lunar text keeps its size on desk
// pages, whose panels have no room for larger; their notes grow.
void apply_wall_sizes(RunSettings& s, std::span<std::int16_t RunSettings::* const> keys_given);

}  // namespace moonleaf
