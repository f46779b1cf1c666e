// The HP LaserJet device: PCL escape sequences for a 300 dpi printer. PCL
// measures y downwards from a top margin 150 dots below the page's top edge and
// x from a left margin 75 dots right of its left edge, so every position is
// turned over against the page height and moved left by that margin.
#include "devices/pcl_device.h"

#include <cstdio>

#include "base/run_settings.h"
#include "devices/bitmap_transform.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

int pcl_page_top = 0;

namespace {

constexpr int pcl_top_margin = 150;
constexpr int glyph_rows = 24;
constexpr int glyph_row_bytes = 3;

// Landscape pages get their glyphs a quarter turn counterclockwise, for
// printers that lay rasters out in the sheet's portrait orientation.
constexpr std::array<GlyphBitmap, glyph_count + 1> quarter_turned_bitmaps = [] {
    std::array<GlyphBitmap, glyph_count + 1> turned{};
    for (std::size_t g = 1; g < turned.size(); ++g)
        turned[g] = transform_bitmap(glyph_table[g].bitmap, quarter_turn_counterclockwise);
    return turned;
}();

const GlyphBitmap& upright_bitmap(std::uint8_t glyph) { return glyph_table[glyph].bitmap; }
const GlyphBitmap& quarter_turned_bitmap(std::uint8_t glyph) { return quarter_turned_bitmaps[glyph]; }

std::FILE* out() { return settings.output_stream; }

int pcl_x(int x) { return x + drawing.origin_x - pcl_left_offset; }
int pcl_y(int y) { return pcl_page_top - (y + drawing.origin_y); }

void position_cursor(int pcl_column, int pcl_row) {
    std::fprintf(out(), "\x1b*p%dX\x1b*p%dY", pcl_column, pcl_row);
}

// Places the cursor at the box's top-left corner and sets its size.
void place_box(int x, int y, int w, int h) {
    position_cursor(pcl_x(x), pcl_y(y) - h);
    std::fprintf(out(), "\x1b*c%dA\x1b*c%dB", w, h);
}

void pcl_move_to(int x, int y) {
    position_cursor(pcl_x(x), pcl_y(y));
    drawing.current_x = x;
    drawing.current_y = y;
}

void pcl_fill_box(int x, int y, int w, int h) {
    place_box(x, y, w, h);
    std::fputs("\x1b*c0P", out());
}

void pcl_shade_box(int x, int y, int w, int h) {
    std::fputs("\x1b*c10G", out());
    place_box(x, y, w, h);
    std::fputs("\x1b*c2P", out());
}

// One glyph as a raster graphic whose top-left corner is at the cursor, top row
// first. The rows go out as raw bytes: they may hold 0 and ESC.
void write_glyph_raster(const GlyphBitmap& bitmap) {
    std::fputs("\x1b*r1A", out());
    for (int row = 0; row < glyph_rows; ++row) {
        std::fputs("\x1b*b3W", out());
        std::fwrite(bitmap.data() + row * glyph_row_bytes, 1, glyph_row_bytes, out());
    }
    std::fputs("\x1b*rB", out());
}

template <const GlyphBitmap& (*bitmap_of)(std::uint8_t glyph)>
void pcl_show_glyphs(GlyphString glyphs) {
    for (GlyphString g = glyphs; *g != 0; ++g) {
        write_glyph_raster(bitmap_of(*g));
        pcl_move_to(drawing.current_x + pcl_glyph_advance, drawing.current_y);
    }
}

void select_font(int size, int weight) {
    if (font_selection_changes(size, weight)) std::fprintf(out(), "\x1b(s%dv%db4T", size, weight);
}

// Texts reach the printer byte for byte. A control byte (a day note may hold
// one) would start a printer command, so each is printed as a blank instead.
void write_text_bytes(const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
        const auto byte = static_cast<unsigned char>(*p);
        const bool control = byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0);
        std::fputc(control ? ' ' : byte, out());
    }
}

// Latin-1 text (a note beyond ASCII) is printed in the ISO 8859-1 symbol set;
// the page's ASCII set comes back after it, so other texts keep their bytes.
bool beyond_ascii(const char* text) {
    for (const char* p = text; *p != '\0'; ++p)
        if (static_cast<unsigned char>(*p) >= 0xa0) return true;
    return false;
}

// The printer's Helvetica has no outlined form, so outline is ignored.
void pcl_draw_text(int x, int y, int size, int weight, int /*outline*/, const char* text) {
    select_font(size, weight);
    pcl_move_to(x, y);
    const bool latin1 = beyond_ascii(text);
    if (latin1) std::fputs("\x1b(0N", out());
    write_text_bytes(text);
    if (latin1) std::fputs("\x1b(0U", out());
}

void pcl_begin_document() {
    pcl_page_top = (pages_are_landscape(settings) ? settings.paper_width : settings.paper_length) - pcl_top_margin;
}

void pcl_end_document() {}

// Reset, orientation, 300 dpi rasters, ASCII symbol set and 12-point medium
// Helvetica, which is then the selected font.
void pcl_begin_page(Orientation orientation) {
    std::fputs("\x1b" "E", out());
    if (orientation == Orientation::landscape) std::fputs("\x1b&l1O", out());
    std::fprintf(out(), "\x1b*t%dR", 300);
    std::fputs("\x1b(0U\x1b(s1p10h12v0b4T", out());
    select_page_start_font();
}

// Selecting the main paper source ejects the finished page.
void pcl_end_page() { std::fputs("\x1b&l1H", out()); }

}  // namespace

void install_pcl_device() {
    device.move_to = pcl_move_to;
    device.fill_box = pcl_fill_box;
    device.shade_box = pcl_shade_box;
    device.show_glyphs = pages_are_landscape(settings) ? pcl_show_glyphs<quarter_turned_bitmap>
                                                       : pcl_show_glyphs<upright_bitmap>;
    device.draw_text = pcl_draw_text;
    device.begin_document = pcl_begin_document;
    device.end_document = pcl_end_document;
    device.begin_page = pcl_begin_page;
    device.end_page = pcl_end_page;
}

}  // namespace moonleaf
