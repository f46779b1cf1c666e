/*
 * Maps the document kind to a newly made device, which the caller owns.
 */
#include "devices/device_for_mode.h"

#include "devices/pcl_device.h"
#include "devices/pdf_device.h"
#include "devices/postscript_device.h"

namespace moonleaf {

std::unique_ptr<DrawingDevice> make_drawing_device(DocumentKind kind, const PageSetup& page, OutputWriter& out,
                                                   const FontSource* font) {
    if (kind == DocumentKind::pcl) return std::make_unique<PclDevice>(out, page, font);
    if (kind == DocumentKind::pdf) return std::make_unique<PdfDevice>(out, page, font);
    // Reached by every kind not tested above, so a new DocumentKind gets PostScript until it has
    // its own test.
    return std::make_unique<PostScriptDevice>(out, page, font);
}

}  // namespace moonleaf
