// The HP LaserJet device: PCL escape sequences for a 300 dpi printer. PCL
// measures y downwards from a top margin 150 dots below the page's top edge and
// x from the left edge of its logical page, so every position is turned over
// against the page height and moved left by that edge's offset. The printer
// sets the offset by the sheet and the orientation: 75 dots on portrait Letter,
// but 59 on landscape A4. A document that names no sheet takes 75 as it always
// has, which puts a landscape grid some 15 dots off where the PostScript one
// stands; on a named sheet the device knows the printer's offset.
#include "devices/pcl_device.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "devices/bitmap_transform.h"
#include "devices/printer_control.h"
#include "fonts/font_source.h"
#include "glyphs/glyph_bitmap_list.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {
namespace {

constexpr int pcl_top_margin = 150;
constexpr int glyph_rows = 24;  // the side of a built-in glyph's bitmap

// A raster graphic hangs its top row from the cursor; the rows go out as raw
// bytes, which may hold 0 and ESC.
constexpr std::string_view raster_start = "\x1b*r1A";
constexpr std::string_view raster_end = "\x1b*rB";

// The built-in glyphs at their own size, the common case, are rasters made at
// compile time: as they stand, or a quarter turn counterclockwise for
// landscape pages, for printers that lay rasters out in the sheet's portrait
// orientation. Other sizes are scaled when first shown (glyph_square). This
// unit reads the bitmaps' generated list for it, as constants.
constexpr std::size_t glyph_row_bytes = 3;
constexpr std::string_view row_start = "\x1b*b3W";
constexpr std::size_t raster_bytes =
    raster_start.size() + glyph_rows * (row_start.size() + glyph_row_bytes) + raster_end.size();
using GlyphRaster = std::array<char, raster_bytes>;

constexpr GlyphRaster raster_of(const GlyphBitmap& bitmap) {
    GlyphRaster raster{};
    auto to = raster.begin();
    const auto put = [&to](std::string_view text) {
        for (const char c : text) *to++ = c;
    };
    put(raster_start);
    for (std::size_t row = 0; row < glyph_rows; ++row) {
        put(row_start);
        for (std::size_t i = 0; i < glyph_row_bytes; ++i)
            *to++ = static_cast<char>(bitmap[row * glyph_row_bytes + i]);
    }
    put(raster_end);
    return raster;
}

template <BitmapTransform turn>
constexpr std::array<GlyphRaster, glyph_count + 1> own_size_rasters = [] {
    std::array<GlyphRaster, glyph_count + 1> table{};
    for (std::size_t g = 1; g < table.size(); ++g) table[g] = raster_of(transform_bitmap(glyph_bitmap_list[g - 1], turn));
    return table;
}();

// Texts reach the printer byte for byte, each control byte as a blank: runs
// without one go out whole.
void write_text_bytes(OutputWriter& out, std::string_view text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!is_printer_control(static_cast<unsigned char>(text[i]))) continue;
        out.literal(text.substr(start, i - start)).character(' ');
        start = i + 1;
    }
    out.literal(text.substr(start));
}

// Red on a colour LaserJet: the simple colour palette of red, green and blue
// (ESC *r3U), in which index 1 is red, selected as the foreground (ESC *v1S);
// after the text the printer's own palette of white and black (ESC *r1U, black
// at index 1) comes back, so that boxes and glyph rasters print as before: in
// the three-plane palette a one-plane raster would read as another colour. A
// monochrome printer knows neither command and passes over both, and since
// PCL text is never outlined the number prints solid black there.
constexpr std::string_view red_ink = "\x1b*r3U\x1b*v1S";
constexpr std::string_view black_ink = "\x1b*r1U\x1b*v1S";

// Latin-1 text (a note beyond ASCII) is printed in the ISO 8859-1 symbol set;
// the page's ASCII set comes back after it, so other texts keep their bytes.
bool beyond_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0xa0) return true;
    return false;
}

// Three bytes, a number, four bytes, a number and a byte: a cursor position
// or a box size.
class TwoNumbers {
public:
    TwoNumbers(const char (&first)[4], int a, const char (&second)[5], int b, char last) {
        std::memcpy(text_, first, 3);
        char* end = put_number(text_ + 3, a);
        std::memcpy(end, second, 4);
        end = put_number(end + 4, b);
        *end++ = last;
        size_ = static_cast<std::size_t>(end - text_);
    }
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[3 + 4 + 1 + 2 * output_writer_detail::longest_number];
    std::size_t size_;
};

}  // namespace

namespace {

// A one-bit image of rows of (width + 7) / 8 bytes, top row first, as a raster
// graphic from the cursor: as it stands, or a quarter turn counterclockwise
// for landscape pages.
std::string image_raster(const std::vector<std::uint8_t>& bits, int width, int height, bool turned) {
    const int columns = turned ? height : width;
    const int rows = turned ? width : height;
    const int source_row_bytes = (width + 7) / 8;
    const int row_bytes = (columns + 7) / 8;
    const auto ink = [&](int r, int c) {
        return (bits[static_cast<std::size_t>(r * source_row_bytes + c / 8)] >> (7 - c % 8)) & 1;
    };
    std::string out(raster_start);
    const std::string row_command = "\x1b*b" + std::to_string(row_bytes) + "W";
    for (int r = 0; r < rows; ++r) {
        out += row_command;
        std::string row(static_cast<std::size_t>(row_bytes), '\0');
        for (int k = 0; k < columns; ++k) {
            // Turned, raster row r is the image's column width - 1 - r, top down.
            if (turned ? ink(k, width - 1 - r) : ink(r, k))
                row[static_cast<std::size_t>(k / 8)] = static_cast<char>(row[static_cast<std::size_t>(k / 8)] | (0x80 >> (k % 8)));
        }
        out += row;
    }
    out += raster_end;
    return out;
}

// A built-in glyph as a page of glyph size side draws it: its 24 x 24
// bitmap, turned a quarter counterclockwise on landscape pages, for printers
// that lay rasters out in the sheet's portrait orientation, and scaled to
// side x side dots, each dot inked when the bitmap's pixel under its centre
// is, much as PostScript's imagemask fills the dots of a scaled bitmap. At
// 24 dots it is the bitmap itself.
std::vector<std::uint8_t> glyph_square(const GlyphBitmap& upright, bool turned, int side) {
    const GlyphBitmap bitmap = turned ? transform_bitmap(upright, quarter_turn_counterclockwise) : upright;
    const auto pixel_under = [side](int dot) { return (2 * dot + 1) * glyph_rows / (2 * side); };
    const int row_bytes = (side + 7) / 8;
    std::vector<std::uint8_t> square(static_cast<std::size_t>(row_bytes * side), 0);
    for (int r = 0; r < side; ++r) {
        const int i = pixel_under(r);
        for (int k = 0; k < side; ++k) {
            const int from = i * glyph_rows + pixel_under(k);
            if (((bitmap[static_cast<std::size_t>(from / 8)] >> (7 - from % 8)) & 1) == 0) continue;
            square[static_cast<std::size_t>(r * row_bytes + k / 8)] |= static_cast<std::uint8_t>(0x80 >> (k % 8));
        }
    }
    return square;
}

}  // namespace

// A raster hangs from its top-left corner; turned for landscape pages, that
// corner is the glyph's top-right one. The squares of the glyphs, built-in
// or a font's characters, are of the page's glyph size, with the gap of the
// built-in bitmaps at their own 24 dots between them.
PclDevice::PclDevice(OutputWriter& out, const PageSetup& page, const FontSource* font)
    : DrawingDevice(font),
      out_(out),
      page_(page),
      anchor_dx_(page.landscape ? page.glyph_size : 0),
      anchor_dy_(page.glyph_size),
      left_offset_((page.sheet.name == nullptr ? pcl_left_offset
                                               : page.landscape ? page.sheet.name->pcl_landscape_offset
                                                                : page.sheet.name->pcl_portrait_offset) -
                   page.shift_x),
      glyph_advance_(page.glyph_size + pcl_glyph_advance - glyph_rows),
      glyph_rasters_(static_cast<std::size_t>(glyph_count) + 1) {}

std::string_view PclDevice::glyph_raster(std::uint8_t glyph) {
    if (page_.glyph_size == glyph_rows) {
        const GlyphRaster& own = page_.landscape ? own_size_rasters<quarter_turn_counterclockwise>[glyph]
                                                 : own_size_rasters<copy_bitmap>[glyph];
        return {own.data(), own.size()};
    }
    std::string& raster = glyph_rasters_[glyph];
    if (raster.empty()) {
        const int side = page_.glyph_size;
        raster = image_raster(glyph_square(glyph_bitmaps[glyph], page_.landscape, side), side, side, false);
    }
    return raster;
}

const std::string& PclDevice::square_raster(char32_t character) {
    const auto known = square_rasters_.find(character);
    if (known != square_rasters_.end()) return known->second;
    const int side = page_.glyph_size;
    return square_rasters_.emplace(character, image_raster(square_of(character).bits, side, side, page_.landscape))
        .first->second;
}

CharacterRaster PclDevice::square_of(char32_t character) const {
    const int side = page_.glyph_size;
    const CharacterRaster r = font()->raster(character, side);
    // The character's origin stands the font's descent above the square's bottom.
    const int baseline_row = side - (font()->descent() * side + 500) / 1000;
    CharacterRaster square{side, side, 0, 0, side, {}};
    const int row_bytes = square.row_bytes();
    square.bits.assign(static_cast<std::size_t>(row_bytes * side), 0);
    // In wide numbers: the square takes only its own dots, wherever the
    // raster claims to hang.
    for (int i = 0; i < r.height; ++i) {
        const long long row = static_cast<long long>(baseline_row) - r.top + i;
        if (row < 0 || row >= side) continue;
        for (int j = 0; j < r.width; ++j) {
            const long long column = static_cast<long long>(r.left) + j;
            if (column < 0 || column >= side || !r.ink(i, j)) continue;
            square.bits[static_cast<std::size_t>(row * row_bytes + column / 8)] |=
                static_cast<std::uint8_t>(0x80 >> (column % 8));
        }
    }
    return square;
}

// The cursor moves and box sizes are made in place, where the compiler can
// keep them in registers, and handed over whole: pages have thousands. A sign
// before the number would make the move relative to the cursor, so a place
// left of or above the margins is written as the margin itself.
void PclDevice::position_cursor(int pcl_column, int pcl_row) {
    out_.literal(TwoNumbers("\x1b*p", std::max(pcl_column, 0), "X\x1b*p", std::max(pcl_row, 0), 'Y'));
}

// Places the cursor at the box's top-left corner and sets its size.
void PclDevice::place_box(int x, int y, int w, int h) {
    position_cursor(pcl_x(x), pcl_y(y) - h);
    out_.literal(TwoNumbers("\x1b*c", w, "A\x1b*c", h, 'B'));
}

void PclDevice::move_to(int x, int y) {
    position_cursor(pcl_x(x + anchor_dx_), pcl_y(y + anchor_dy_));
    set_current_point(x, y);
}

void PclDevice::fill_box(int x, int y, int w, int h) {
    place_box(x, y, w, h);
    out_.literal("\x1b*c0P");
}

void PclDevice::shade_box(int x, int y, int w, int h) {
    out_.literal("\x1b*c10G");
    place_box(x, y, w, h);
    out_.literal("\x1b*c2P");
}

void PclDevice::show_glyphs(GlyphString glyphs, ChineseScript script) {
    for (GlyphString g = glyphs; *g != 0; ++g) {
        // A number the glyph table lacks names no glyph.
        if (*g > glyph_count) continue;
        out_.literal(font() != nullptr ? std::string_view(square_raster(glyph_character(*g, script))) : glyph_raster(*g));
        move_to(state().current_x + glyph_advance_, state().current_y);
    }
}

// A raster prints black only (see red_ink): red glyphs are the rules of
// their rows' runs of ink, on the dots their rasters would take.
void PclDevice::show_red_glyphs(GlyphString glyphs) {
    if (glyphs == nullptr || *glyphs == 0) return;
    out_.literal(red_ink);
    for (GlyphString g = glyphs; *g != 0; ++g) {
        const int x = state().current_x;
        const int y = state().current_y;
        if (font() != nullptr) {
            fill_runs(square_of(glyph_table[*g].character), x, y + page_.glyph_size);
        } else {
            // Upright and at the page's glyph size, as the rules are drawn on the page.
            const int side = page_.glyph_size;
            fill_runs({side, side, 0, 0, side, glyph_square(glyph_bitmaps[*g], false, side)}, x, y + side);
        }
        set_current_point(x + glyph_advance_, y);
    }
    out_.literal(black_ink);
}

// Far beyond any page, in dots, and far from the ends of an int.
constexpr long long farthest_pen = 1 << 28;

// Each character's raster hangs from its own top-left corner (top-right on
// landscape pages), the pen moving on by its advance. A raster graphic prints
// black in the printer's own palette only (see red_ink), so a red character
// is drawn as the rules of its rows' runs of ink instead, which take the
// foreground colour, and print black where there is none.
void PclDevice::draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) {
    const bool red = ink == Ink::red;
    if (red) out_.literal(red_ink);
    int pen = x;
    for (const char32_t character : text) {
        const CharacterRaster r = font()->raster(character, size);
        if (red) {
            fill_runs(r, pen + r.left, y + r.top);
        } else if (r.width > 0) {
            const int left = pen + r.left;
            const int top = y + r.top;
            position_cursor(pcl_x(page_.landscape ? left + r.width : left), pcl_y(top));
            out_.literal(image_raster(r.bits, r.width, r.height, page_.landscape));
        }
        // However long the text, the pen stays where no sum above can overflow.
        pen = static_cast<int>(std::clamp(static_cast<long long>(pen) + r.advance, -farthest_pen, farthest_pen));
    }
    if (red) out_.literal(black_ink);
    set_current_point(pen, y);
}

// Row i of the raster is the row of dots below y = top - i. A turned raster
// hanging from column X covers X - width + 1 to X: the rules stand one dot
// further right on landscape pages too, on the dots the black raster takes.
void PclDevice::fill_runs(const CharacterRaster& r, int left, int top) {
    if (page_.landscape) ++left;
    for (int i = 0; i < r.height; ++i) {
        for (int j = 0; j < r.width;) {
            if (!r.ink(i, j)) {
                ++j;
                continue;
            }
            const int start = j;
            while (j < r.width && r.ink(i, j)) ++j;
            fill_box(left + start, top - i - 1, j - start, 1);
        }
    }
}

void PclDevice::draw_text(int x, int y, TextLook look, std::string_view text) {
    if (font_selection_changes(look))
        out_.literal("\x1b(s").number(look.size).character('v').number(static_cast<int>(look.weight)).literal("b4T");
    position_cursor(pcl_x(x), pcl_y(y));  // a text stands on its baseline at (x, y)
    set_current_point(x, y);
    const bool latin1 = beyond_ascii(text);
    const bool red = look.ink == Ink::red;
    if (red) out_.literal(red_ink);
    if (latin1) out_.literal("\x1b(0N");
    write_text_bytes(out_, text);
    if (latin1) out_.literal("\x1b(0U");
    if (red) out_.literal(black_ink);
}

void PclDevice::begin_document(const DocumentInfo& /*document*/) {
    page_top_ = (page_.landscape ? page_.sheet.width : page_.sheet.length) - pcl_top_margin;
}

void PclDevice::end_document() {}

// Reset, the sheet when one is named, orientation, 300 dpi rasters, ASCII
// symbol set and 12-point medium Helvetica, which is then the selected font.
// The sheet comes before the orientation, which the printer lays out on it.
void PclDevice::begin_page(Orientation orientation) {
    out_.literal("\x1b" "E");
    if (page_.sheet.name != nullptr) out_.literal("\x1b&l").number(page_.sheet.name->pcl_code).character('A');
    if (orientation == Orientation::landscape) out_.literal("\x1b&l1O");
    out_.literal("\x1b*t300R\x1b(0U\x1b(s1p10h12v0b4T");
    select_page_start_font();
}

// Selecting the main paper source ejects the finished page.
void PclDevice::end_page() { out_.literal("\x1b&l1H"); }

}  // namespace moonleaf
