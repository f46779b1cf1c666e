// The Ba Zi page: a table with one row per day stem and one column per
// two-hour period, each cell holding the stem and branch of that period's hour
// pillar, under a title and above a legend that gives the readings of the
// stems and branches. Positions are dots relative to the origin, the lower-left
// corner of the table.
#include "layouts/ba_zi_page.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "calendar/hour_pillars.h"
#include "calendar/pinyin_names.h"
#include "devices/drawing_device.h"
#include "glyphs/phrases.h"
#include "layouts/note_lines.h"
#include "layouts/page_kind.h"
#include "layouts/short_text.h"

namespace moonleaf {
namespace {

// The glyphs are squares of the document's glyph size: 24 dots, or the
// larger sizes of a wall calendar (48 on A4, 68 on A3). A glyph advances its
// side on PostScript and PDF and 2 dots more on PCL, so a pair is taken as
// twice the side and 2 dots wide. The Latin texts keep their sizes: at 24
// dots the readings' capitals stand as high as a glyph.
int glyph_pair_width(int glyph) { return 2 * glyph + 2; }

// The table stands in the middle of a landscape page; a portrait page (the
// two-pages-per-week desk runs) gets narrower columns and the same rows, as
// far from the top of the sheet. Larger glyphs widen the columns that cannot
// hold them.
struct BaZiGeometry {
    int origin_x;
    int origin_y;
    int label_width;   // the first column, of the day stems
    int column_width;  // each of the twelve periods
};
constexpr BaZiGeometry landscape_geometry = {423, 640, 260, 200};
constexpr BaZiGeometry portrait_geometry = {160, 1672, 235, 160};

constexpr int day_stem_count = 10;
constexpr int head_height = 130;
constexpr int row_height = 110;
constexpr int table_height = head_height + day_stem_count * row_height;
constexpr int line_thickness = 1;
constexpr int frame_thickness = 2;

constexpr TextLook title_look = {30, FontWeight::bold};
constexpr int title_dy = 125;  // above the top of the table
constexpr TextLook subtitle_look = {10};
constexpr int subtitle_dy = 40;
constexpr TextLook head_look = {12, FontWeight::bold};  // the hour ranges, "Hour" and "Day"
constexpr int hours_dy = 70;   // above the bottom of the heads
constexpr int reading_size = 8;
constexpr int reading_dy = 25;   // the branch readings under the hours
constexpr int reading_gap = 12;  // between a glyph and its reading
constexpr int text_dx = 20;      // texts and glyphs from the left of their cell
constexpr int legend_dy = -90;       // the baseline of the first legend line
constexpr int legend_pitch = 70;     // between the legend's lines, and to the signature's
constexpr int legend_leading = 22;   // at least, between the glyphs of the legend's lines
constexpr int signature_width = 170;  // ends at the right of the table

// Widths of bold Helvetica texts, in dots: an hour range is four digits and a
// hyphen (2.557 em), "Hour" 2.333 em.
constexpr int bold_width(int size, int milli_em) { return size * milli_em * 300 / (72 * 1000); }
constexpr int hour_range_width = bold_width(head_look.size, 2557);
constexpr int hour_word_width = bold_width(head_look.size, 2333);

// The widest reading of a stem or a branch.
int widest_reading() {
    int widest = 0;
    for (const char* reading : stem_pinyin) widest = std::max(widest, helvetica_width(reading, reading_size));
    for (const char* reading : branch_pinyin) widest = std::max(widest, helvetica_width(reading, reading_size));
    return widest;
}

// Where the parts of the page go for glyphs of a size: a row's glyphs in its
// middle, each glyph or pair clear of the reading right of it, the legend's
// lines apart.
struct BaZiLayout {
    BaZiGeometry geometry;
    int glyph;
    int glyph_dy;            // of a row's glyphs above its bottom
    int legend_dy[2];        // baselines of the two legend lines
    int signature_dy;
};

BaZiLayout ba_zi_layout(const BaZiGeometry& base, int glyph) {
    const int pair = glyph_pair_width(glyph);
    const int reading = widest_reading();
    BaZiGeometry g = base;
    g.label_width = std::max(g.label_width, text_dx + pair + reading_gap + reading + text_dx);
    // A pillar with a margin of text_dx each side; a legend entry within its column.
    g.column_width = std::max({g.column_width, pair + 2 * text_dx, text_dx + glyph + reading_gap + reading + text_dx});
    const int pitch = std::max(legend_pitch, glyph + legend_leading);
    return {g, glyph, (row_height - glyph) / 2, {legend_dy, legend_dy - pitch}, legend_dy - pitch - legend_pitch};
}

int table_width(const BaZiGeometry& g) { return g.label_width + hour_period_count * g.column_width; }
int column_x(const BaZiGeometry& g, int period) { return g.label_width + period * g.column_width; }
// The Jia day's row is the top one, under the heads.
int row_y(int stem) { return (day_stem_count - 1 - stem) * row_height; }

const char* stem_reading(int stem) { return stem_pinyin[static_cast<std::size_t>(stem)]; }
const char* branch_reading(int branch) { return branch_pinyin[static_cast<std::size_t>(branch)]; }
GlyphString stem_glyph(int stem) { return stem_names[static_cast<std::size_t>(stem)]; }
GlyphString branch_glyph(int branch) { return branch_names[static_cast<std::size_t>(branch)]; }

// Glyphs go at the lower-left corner of their square.
void show_at(DrawingDevice& device, int x, int y, GlyphString first, GlyphString second = nullptr) {
    device.move_to(x, y);
    device.show_glyphs(first);
    if (second != nullptr) device.show_glyphs(second);
}

void draw_reading(DrawingDevice& device, int x, int y, FontWeight weight, const char* text) {
    device.draw_text(x, y, {reading_size, weight}, text);
}

// The Zi column is the period that ends at 01:00 on the day: its first hour
// falls on the evening before. Said on the line of the signature, left of it.
void draw_zi_note(DrawingDevice& device, int signature_dy) {
    device.draw_text(text_dx, signature_dy, {reading_size},
                     "23-01 is the Zi hour from 23:00 the evening before the day: "
                     "for 23:00-24:00 read the next day's row.");
}

void draw_title(DrawingDevice& device) {
    device.draw_text(0, table_height + title_dy, title_look, "Hour Pillars");
    device.draw_text(0, table_height + subtitle_dy, subtitle_look,
                     "The stem and branch of each two-hour period, in the row of the day's stem");
}

// The corner says what the rows and the columns are; each period's head is its
// hours, and under them the reading of its branch.
void draw_heads(DrawingDevice& device, const BaZiGeometry& g) {
    const int y = day_stem_count * row_height;
    device.shade_box(0, y, table_width(g), head_height);
    device.draw_text(g.label_width - text_dx - hour_word_width, y + hours_dy, head_look, "Hour");
    device.draw_text(text_dx, y + reading_dy, head_look, "Day");
    const int hours_dx = (g.column_width - hour_range_width) / 2;
    for (int i = 0; i < hour_period_count; ++i) {
        const int x = column_x(g, i) + hours_dx;
        ShortText hours;
        hours.number(period_start_hour(i), FieldWidth{2}, Fill::zeros).text("-");
        hours.number(period_end_hour(i), FieldWidth{2}, Fill::zeros);
        device.draw_text(x, y + hours_dy, head_look, hours);
        draw_reading(device, x, y + reading_dy, FontWeight::regular, branch_reading(hour_pillar(0, i).branch));
    }
}

// Each row: the day's stem with the character for day and its reading, then
// the twelve pillars.
void draw_rows(DrawingDevice& device, const BaZiLayout& layout) {
    const BaZiGeometry& g = layout.geometry;
    const int pair = glyph_pair_width(layout.glyph);
    const int pillar_dx = (g.column_width - pair) / 2;
    for (int s = 0; s < day_stem_count; ++s) {
        const int y = row_y(s) + layout.glyph_dy;
        device.shade_box(0, row_y(s), g.label_width, row_height);
        draw_reading(device, text_dx + pair + reading_gap, y, FontWeight::regular, stem_reading(s));
        show_at(device, text_dx, y, stem_glyph(s), lunar_day_names[0]);
        for (int i = 0; i < hour_period_count; ++i) {
            const HourPillar pillar = hour_pillar(s, i);
            show_at(device, column_x(g, i) + pillar_dx, y, stem_glyph(pillar.stem), branch_glyph(pillar.branch));
        }
    }
}

// Thin lines between the cells; the frame, the line under the heads and the
// line right of the day stems twice as thick. Drawn last, over the shading.
void draw_lines(DrawingDevice& device, const BaZiGeometry& g) {
    const int width = table_width(g);
    for (int r = 1; r < day_stem_count; ++r) device.fill_box(0, r * row_height, width, line_thickness);
    for (int i = 1; i < hour_period_count; ++i) device.fill_box(column_x(g, i), 0, line_thickness, table_height);
    for (int y : {0, day_stem_count * row_height, table_height - frame_thickness})
        device.fill_box(0, y, width, frame_thickness);
    for (int x : {0, g.label_width, width - frame_thickness}) device.fill_box(x, 0, frame_thickness, table_height);
}

// Each stem and each branch with its reading, under the columns of the table.
void draw_legend(DrawingDevice& device, const BaZiLayout& layout) {
    const BaZiGeometry& g = layout.geometry;
    const int reading_dx = layout.glyph + reading_gap;
    const int stems_y = layout.legend_dy[0];
    const int branches_y = layout.legend_dy[1];
    draw_reading(device, text_dx, stems_y, FontWeight::bold, "Stems");
    for (int s = 0; s < day_stem_count; ++s) {
        const int x = column_x(g, s) + text_dx;
        draw_reading(device, x + reading_dx, stems_y, FontWeight::regular, stem_reading(s));
        show_at(device, x, stems_y, stem_glyph(s));
    }
    draw_reading(device, text_dx, branches_y, FontWeight::bold, "Branches");
    for (int b = 0; b < hour_period_count; ++b) {
        const int x = column_x(g, b) + text_dx;
        draw_reading(device, x + reading_dx, branches_y, FontWeight::regular, branch_reading(b));
        show_at(device, x, branches_y, branch_glyph(b));
    }
}

}  // namespace

void draw_ba_zi_page(DrawingDevice& device, Orientation orientation, int glyph_size) {
    const bool landscape = orientation == Orientation::landscape;
    const BaZiLayout layout = ba_zi_layout(landscape ? landscape_geometry : portrait_geometry, glyph_size);
    const BaZiGeometry& g = layout.geometry;
    device.set_origin(g.origin_x, g.origin_y);
    device.begin_page(orientation);
    draw_title(device);
    draw_heads(device, g);
    draw_rows(device, layout);
    draw_lines(device, g);
    draw_legend(device, layout);
    draw_zi_note(device, layout.signature_dy);
    device.draw_text(table_width(g) - signature_width, layout.signature_dy, signature_look, signature);
    device.end_page();
}

}  // namespace moonleaf
