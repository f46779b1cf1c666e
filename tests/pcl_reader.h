// A reader for the PCL streams that moonleaf writes, for tests. It walks every
// byte, accepts only the sequences the LaserJet device uses, keeps the cursor
// as the printer would, and paints each page into a dot bitmap so that tests
// can check where boxes, glyph rasters and texts land.
//
// Coordinates are PCL dots: X to the right from the left edge of the logical
// page, Y downwards from the top margin, 150 dots below the page's top edge.
// A page that names its sheet (ESC &l#A) has the sheet's logical page, whose
// left edge an HP printer sets by the sheet and the orientation (75 dots from
// the sheet's edge on portrait Letter, 59 on landscape A4); a page that names
// none is read on the sheet of the options with that edge 75 dots in, in
// portrait and landscape, as the device takes it. A position with a sign
// (ESC *p-13X, ESC *p+5Y) is a move from the cursor, as a printer takes it;
// only such moves reach beyond the margins.
//
// The printer modelled here lays raster graphics out in the sheet's portrait
// orientation whatever the page orientation: on a portrait page raster row r,
// pixel k lands at (X + k, Y + r) from the cursor (X, Y); on a landscape page at
// (X - r, Y + k), so a bitmap turned a quarter turn counterclockwise comes out
// upright with its top-right corner at the cursor.
//
// Colour is read as a colour LaserJet has it: the printer's own palette of
// white and black (ESC *r1U) or the simple palette of red, green and blue
// (ESC *r3U), and index 1 of the palette as the foreground (ESC *v1S), which is
// black in the one and red in the other. Texts and solid rectangles may be
// red; shaded rectangles and rasters must be black, since a one-plane raster
// in the three-plane palette would print in another colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace moonleaf::testing {

// What one dot of a page shows; painting keeps the darker value.
enum class PclDot : std::uint8_t { blank = 0, shaded = 1, black = 2 };

// A run of text bytes, with the cursor where its first byte was printed and the
// font selected then.
struct PclText {
    int x = 0;
    int y = 0;
    int size = 0;    // points
    int weight = 0;  // stroke weight: 0 medium, 3 bold
    std::string text;
    bool latin1 = false;  // printed in the ISO 8859-1 symbol set, else ASCII
    bool red = false;     // in red on a colour printer (ESC *r3U ESC *v1S), else black
};

// A rectangle fill, with its top-left corner at the cursor.
struct PclBox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool shaded = false;  // 10 percent shading; else solid
    bool red = false;     // solid, in red on a colour printer
};

// One raster graphic (start to end), with the cursor at its start.
struct PclRaster {
    int x = 0;
    int y = 0;
    std::vector<std::uint8_t> rows;  // row_bytes bytes per row, top row first, as sent
    int row_bytes = 3;               // as the first row gives it; every row of a raster has the same
    int row_count() const { return static_cast<int>(rows.size()) / row_bytes; }
};

struct PclPage {
    bool landscape = false;
    bool ejected = false;      // the page ended with ESC &l1H
    int paper_code = 0;        // of its ESC &l#A; 0 when it names no sheet
    int font_selections = 0;   // ESC (s%dv%db4T sequences on this page
    std::vector<PclText> texts;
    std::vector<PclBox> boxes;
    std::vector<PclRaster> rasters;

    // The painted page, when painting was asked for: width x height dots of the
    // sheet in the page's orientation, row-major, dot (X, Y) at column X +
    // left_offset and row Y + 150. Allocated at the first thing painted.
    int width = 0;
    int height = 0;
    int left_offset = 75;
    std::vector<PclDot> dots;
    long off_page_dots = 0;  // painted dots that fell outside the sheet

    // The dot at PCL (x, y); blank outside the sheet or when nothing was painted.
    PclDot dot(int x, int y) const;
    bool ink(int x, int y) const { return dot(x, y) == PclDot::black; }
};

struct PclDocument {
    std::vector<PclPage> pages;
    std::string error;            // empty when every byte was valid
    std::size_t error_offset = 0;  // byte offset of the offending byte or sequence

    bool ok() const { return error.empty(); }
    std::size_t page_count() const { return pages.size(); }
};

struct PclReadOptions {
    int paper_width = 2475;   // short side, dots
    int paper_length = 3507;  // long side, dots
    bool paint = true;        // false: record pages, texts, boxes and rasters only
};

// Reads a whole PCL stream. Pages begin at ESC E. Reading stops at the first
// error, with what was read before it kept in the pages.
PclDocument read_pcl(std::string_view bytes, const PclReadOptions& options = {});

// The raster's pixel in row r, column k (0-based, as sent).
bool raster_pixel(const PclRaster& raster, int r, int k);

}  // namespace moonleaf::testing
