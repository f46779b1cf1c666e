#pragma once

#include "layouts/page_kind.h"

namespace moonleaf {

// The ruled diary frames of the three desk page kinds, with the English day
// names over the days' blocks, or without them; a week page's right half
// stands the step right of its left half.
void draw_desk_frame(DrawingDevice& device, PageKind kind, HeadingLanguage headings = HeadingLanguage::english,
                     int week_half_step = usual_week_half_step);

// The Chinese day names (星期一) of the page kind's blocks, from the font,
// where the English ones stand.
void draw_chinese_day_names(DrawingDevice& device, PageKind kind, int week_half_step = usual_week_half_step);

}  // namespace moonleaf
