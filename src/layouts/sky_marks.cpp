#include "layouts/sky_marks.h"

#include <cmath>

#include "layouts/short_text.h"

namespace moonleaf {

namespace {

constexpr TextLook time_look = {8};
// "04:02" in 8-point Helvetica is some 83 dots wide; the gap after it.
constexpr int time_width = 83;
constexpr int gap = 12;
constexpr int ring = 3;  // the width of an open mark's rim, in dots

// "04:02", or "02-03 20:02" when the instant falls on another day in the
// zone shown than the day of the cell.
ShortText clock_text(const sky::CivilTime& time, const Date& day) {
    ShortText text;
    if (time.date != day) {
        text.number(month_of(time.date), FieldWidth{2}, Fill::zeros).text("-");
        text.number(day_of(time.date), FieldWidth{2}, Fill::zeros).text(" ");
    }
    return text.number(time.hour, FieldWidth{2}, Fill::zeros).text(":").number(time.minute, FieldWidth{2}, Fill::zeros);
}

}  // namespace

void draw_phase_mark(DrawingDevice& device, int x, int y, sky::MoonPhase phase) {
    constexpr double radius = phase_mark_size / 2.0;
    constexpr double inner = radius - ring;
    const int middle = x + phase_mark_size / 2;
    for (int row = 0; row < phase_mark_size; ++row) {
        // The half-widths of the disc and of its hole at the middle of the row.
        const double dy = row + 0.5 - radius;
        const int outer = static_cast<int>(std::lround(std::sqrt(radius * radius - dy * dy)));
        const int hole = std::fabs(dy) < inner ? static_cast<int>(std::lround(std::sqrt(inner * inner - dy * dy))) : 0;
        const int row_y = y + row;
        if (outer == 0) continue;
        switch (phase) {
            case sky::MoonPhase::new_moon:
                device.fill_box(middle - outer, row_y, 2 * outer, 1);
                break;
            case sky::MoonPhase::full_moon:
                if (hole == 0) {
                    device.fill_box(middle - outer, row_y, 2 * outer, 1);
                } else {
                    device.fill_box(middle - outer, row_y, outer - hole, 1);
                    device.fill_box(middle + hole, row_y, outer - hole, 1);
                }
                break;
            case sky::MoonPhase::first_quarter:  // dark on the left
                device.fill_box(middle - outer, row_y, outer + (hole == 0 ? outer : 0), 1);
                if (hole != 0) device.fill_box(middle + hole, row_y, outer - hole, 1);
                break;
            case sky::MoonPhase::last_quarter:  // dark on the right
                if (hole != 0) device.fill_box(middle - outer, row_y, outer - hole, 1);
                device.fill_box(hole == 0 ? middle - outer : middle, row_y, hole == 0 ? 2 * outer : outer, 1);
                break;
        }
    }
}

void draw_sky_line(DrawingDevice& device, int x, int baseline, const sky::DaySky& sky, const Date& day) {
    if (sky.term) {
        device.draw_text(x, baseline, time_look, clock_text(*sky.term, day));
        x += (sky.term->date != day ? 2 : 1) * time_width + gap;
    }
    for (std::size_t i = 0; i < sky.phase_count; ++i) {
        draw_phase_mark(device, x, baseline - 2, sky.phases[i].phase);
        x += phase_mark_size + gap / 2;
        device.draw_text(x, baseline, time_look, clock_text(sky.phases[i].time, day));
        x += time_width + gap;
    }
}

}  // namespace moonleaf
