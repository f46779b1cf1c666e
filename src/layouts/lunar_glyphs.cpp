/*
 * Turns a day's lunar marks into glyph phrases, shown in the order of the marks. No position is
 * set here, so the caller must move the device to the starting point first.
 */
#include "layouts/lunar_glyphs.h"

#include "devices/drawing_device.h"
#include "glyphs/phrases.h"

namespace moonleaf {

namespace {

// An index outside the table gives null, which show() skips: a bad number loses its phrase but
// never reads past the table.
template <typename Table>
GlyphString phrase(const Table& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : nullptr;
}

void show(DrawingDevice& device, GlyphString glyphs, ChineseScript script) {
    if (glyphs != nullptr) device.show_glyphs(glyphs, script);
}

}  // namespace

void show_lunar_marks(DrawingDevice& device, const LunarMarks& marks, ChineseScript script, int month_days) {
    for (const LunarMark& mark : marks) {
        switch (mark.kind) {
            case LunarMark::Kind::month_name:
                // The leap mark has to go out before the name, as the phrases are shown one after
                // another.
                if (mark.leap) show(device, leap_mark, script);
                show(device, phrase(lunar_month_names, mark.number), script);
                if (month_days != 0) show(device, month_length_mark(month_days), script);
                break;
            case LunarMark::Kind::day_name:
                show(device, phrase(lunar_day_names, mark.number), script);
                break;
            case LunarMark::Kind::term:
                show(device, phrase(term_names, mark.number), script);
                break;
            case LunarMark::Kind::ba_zi:
            case LunarMark::Kind::none:
                break;
        }
    }
}

}  // namespace moonleaf
