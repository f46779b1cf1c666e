#pragma once

namespace moonleaf {

// The ruled diary frames: desk_thu_sun, desk_mon_wed and desk_week.
void draw_desk_frame(int kind);

}  // namespace moonleaf
