// The page device of a run, chosen once from its output mode.
#pragma once

#include <memory>

#include "base/output_writer.h"
#include "base/run_settings.h"
#include "devices/drawing_device.h"

namespace moonleaf {

// The paper and the orientation of the run's pages, from its settings.
PageSetup page_setup_of(const RunSettings& s);

// The PCL device for PCL output, the PostScript device otherwise; it writes
// through out, which must outlive it.
std::unique_ptr<DrawingDevice> make_drawing_device(OutputMode mode, const PageSetup& page, OutputWriter& out);

}  // namespace moonleaf
