// The run's pages from its settings, as the devices and the layouts take
// them: the sheet and orientation, the glyph size, where the parts go.
#pragma once

#include "devices/page_setup.h"
#include "driver/run_settings.h"
#include "layouts/page_layout.h"

namespace moonleaf {

// Glyphs are squares of this many dots: the year page keeps to 24 whatever
// the resource files set.
int page_glyph_size(const RunSettings& s);

// The sheet and the orientation of the run's pages. The pages move by half
// of what the sheet is larger (or smaller) than the one the layouts are made
// for, so that they stand as centred on it as there.
PageSetup page_setup_of(const RunSettings& s);

// Where the pages put their parts.
PageLayout page_layout_of(const RunSettings& s);

}  // namespace moonleaf
