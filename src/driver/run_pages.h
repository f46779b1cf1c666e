// The run's pages from its settings, as the devices take them: the sheet
// and the orientation.
#pragma once

#include "devices/page_setup.h"
#include "driver/run_settings.h"

namespace moonleaf {

// The sheet and the orientation of the run's pages. The pages move by half
// of what the sheet is larger (or smaller) than the one the layouts are made
// for, so that they stand as centred on it as there.
PageSetup page_setup_of(const RunSettings& s);

}  // namespace moonleaf
