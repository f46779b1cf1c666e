#include "devices/device_for_mode.h"

#include "devices/pcl_device.h"
#include "devices/postscript_device.h"

namespace moonleaf {

PageSetup page_setup_of(const RunSettings& s) {
    return {s.paper_width, s.paper_length, pages_are_landscape(s), page_glyph_size(s)};
}

std::unique_ptr<DrawingDevice> make_drawing_device(OutputMode mode, const PageSetup& page, OutputWriter& out) {
    if (mode == OutputMode::pcl) return std::make_unique<PclDevice>(out, page);
    return std::make_unique<PostScriptDevice>(out, page);
}

}  // namespace moonleaf
