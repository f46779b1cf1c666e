#pragma once

#include "layouts/page_kind.h"

namespace moonleaf {

// The ruled diary frames of the three desk page kinds.
void draw_desk_frame(DrawingDevice& device, PageKind kind);

}  // namespace moonleaf
