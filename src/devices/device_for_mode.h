// The page device of a run, chosen once from its kind of document.
#pragma once

#include <memory>

#include "base/output_writer.h"
#include "base/output_form.h"
#include "devices/drawing_device.h"

namespace moonleaf {

// The PCL device for PCL output, the PDF device for PDF, the PostScript
// device otherwise; it writes through out and, on PostScript and PCL, draws
// Chinese from the font if there is one; both must outlive it.
std::unique_ptr<DrawingDevice> make_drawing_device(DocumentKind kind, const PageSetup& page, OutputWriter& out,
                                                   const FontSource* font = nullptr);

}  // namespace moonleaf
