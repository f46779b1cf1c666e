// The ten drawing operations through which every page is drawn. The table holds
// the PostScript operations from the start; PCL runs replace them before the
// first page. Coordinates are dots (1/300 inch), y upwards, the origin added.
#pragma once

#include <cstdint>
#include <string>

#include "glyphs/glyph_table.h"

namespace moonleaf {

enum class Orientation { portrait, landscape };

struct DrawingDevice {
    void (*move_to)(int x, int y);
    void (*fill_box)(int x, int y, int w, int h);
    void (*shade_box)(int x, int y, int w, int h);
    void (*show_glyphs)(GlyphString glyphs);
    void (*draw_text)(int x, int y, int size, int weight, int outline, const char* text);
    void (*begin_document)();
    void (*end_document)();
    void (*begin_page)(Orientation orientation);
    void (*end_page)();
};

extern DrawingDevice device;

// State shared by the layouts and both devices.
struct DrawingState {
    int origin_x = 220;
    int origin_y = 245;
    int cell_width = 416;
    int cell_height = 333;
    int current_x = 0;
    int current_y = 0;
    int selected_font_size = 0;
    int selected_font_weight = 0;
};

extern DrawingState drawing;

// What the document is a calendar of ("March 1993", "1993"), for its title.
extern std::string document_subject;
// Whether texts of the document go beyond ASCII: they are ISO Latin-1 then.
extern bool document_latin1_text;

inline constexpr int font_regular = 0;
inline constexpr int font_bold = 3;

void set_origin(int x, int y);
void set_cell_size(int w, int h);

// A printer keeps its font until told otherwise, and a font change costs
// bytes (and on PostScript a findfont): each device selects one only when this
// says the size or weight differ from the selected font, which it then records.
bool font_selection_changes(int size, int weight);
// What a new page selects: 12-point regular.
void select_page_start_font();

// Puts the PostScript operations and the starting state back.
void reset_drawing_device();

}  // namespace moonleaf
