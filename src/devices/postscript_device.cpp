// The PostScript device: a level 1 document with structuring comments. The
// prolog defines short procedures that take positions in dots (1/300 inch) and
// scale them to points, and one imagemask procedure per glyph; a page body is
// then one-line calls of these procedures.
#include "devices/postscript_device.h"

#include <cstdio>

#include "base/run_settings.h"

namespace moonleaf {
namespace {

constexpr const char* author_text = "Moonleaf calendar producer";
constexpr const char* user_text = "";

// The prolog up to the glyph scale lines.
constexpr const char* prolog_procedures[] = {
    "/xdf{exch def}def /bdf{bind def}def",
    "/m{0.24 mul exch 0.24 mul exch moveto}bdf",
    "/SF{/b xdf/s xdf b 0 gt{/Helvetica-Bold}{/Helvetica}",
    " ifelse findfont s scalefont setfont}bdf",
    "/S{show}def/O{true charpath",
    "gsave 0.01 setlinewidth stroke grestore}def",
    "/F{/h xdf/w xdf/y xdf/x xdf",
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul",
    "rlineto w 0.24 mul neg 0 rlineto closepath",
    "0.98 setgray fill grestore}def",
    "/L{/h xdf/w xdf/y xdf/x xdf",
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul",
    "rlineto w 0.24 mul neg 0 rlineto closepath",
    "fill grestore}def",
    "/C{gsave currentpoint translate",
};

// The glyph bitmaps go out in two lines of 36 bytes each.
constexpr int glyph_line_bytes = glyph_bitmap_bytes / 2;

constexpr int end_of_job = 0x04;

std::FILE* out() { return settings.output_stream; }

void write_hex(const std::uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i) std::fprintf(out(), "%02x", bytes[i]);
}

void write_glyph_procedures() {
    for_each_glyph([](int number, const GlyphRecord& glyph) {
        const std::uint8_t* bitmap = glyph.bitmap.data();
        std::fprintf(out(), "/z%02x{C{<", static_cast<unsigned>(number));
        write_hex(bitmap, glyph_line_bytes);
        std::fprintf(out(), "\n");
        write_hex(bitmap + glyph_line_bytes, glyph_line_bytes);
        std::fprintf(out(), ">}c}def\n");
    });
}

}  // namespace

void postscript_move_to(int x, int y) {
    std::fprintf(out(), "%d %d m ", x + drawing.origin_x, y + drawing.origin_y);
    drawing.current_x = x;
    drawing.current_y = y;
}

void postscript_fill_box(int x, int y, int w, int h) {
    std::fprintf(out(), "%d %d %d %d L\n", x + drawing.origin_x, y + drawing.origin_y, w, h);
}

void postscript_shade_box(int x, int y, int w, int h) {
    std::fprintf(out(), "%d %d %d %d F\n", x + drawing.origin_x, y + drawing.origin_y, w, h);
}

void postscript_show_glyphs(GlyphString glyphs) {
    if (glyphs == nullptr) return;
    for (const std::uint8_t* g = glyphs; *g != 0; ++g) std::fprintf(out(), "z%02x ", static_cast<unsigned>(*g));
}

void postscript_draw_text(int x, int y, int size, int weight, int outline, const char* text) {
    if (font_selection_changes(size, weight)) std::fprintf(out(), "%d %d SF\n", size, weight != 0 ? 1 : 0);
    postscript_move_to(x, y);
    std::fprintf(out(), "(%s)%s\n", text != nullptr ? text : "", outline != 0 ? "O" : "S");
}

void postscript_begin_document() {
    // A glyph is a square of glyph_size dots, in points.
    const double scale = page_glyph_size(settings) * 0.24;
    std::fprintf(out(), "%%!PS-Adobe-2.0\n");
    std::fprintf(out(), "%%%%Title: Chinese Calendar of %s\n", document_subject.c_str());
    std::fprintf(out(), "%%%%Creator: Moonleaf 1.1\n");
    std::fprintf(out(), "%%%%Author: %s\n", author_text);
    std::fprintf(out(), "%%%%Pages: (atend)\n");
    std::fprintf(out(), "%%%%For: %s\n", user_text);
    std::fprintf(out(), "%%%%EndComments\n");
    for (const char* line : prolog_procedures) std::fprintf(out(), "%s\n", line);
    std::fprintf(out(), "%f dup scale 24 24 true[24 0 0 -24 0 24]}def\n", scale);
    std::fprintf(out(), "/c{imagemask grestore %f 0 rmoveto}def\n", scale);
    write_glyph_procedures();
    if (document_latin1_text) write_latin1_helvetica(out());
    std::fprintf(out(), "%%%%EndProlog\n");
}

void postscript_end_document() {
    std::fprintf(out(), "%%%%Trailer\n");
    std::fprintf(out(), "%%%%Pages: %d\n", settings.page_count);
    std::fputc(end_of_job, out());
}

void postscript_begin_page(Orientation orientation) {
    ++settings.page_count;
    std::fprintf(out(), "%%%%Page: %d %d\n", settings.page_count, settings.page_count - 1);
    std::fprintf(out(), "save ");
    // Landscape: the origin goes to the lower-right corner of the portrait
    // sheet, x running up the sheet.
    if (orientation == Orientation::landscape) std::fprintf(out(), "%.0f %d translate 90 rotate\n", settings.paper_width * 0.24, 0);
    std::fprintf(out(), "12 0 SF 0 0 m\n");
    select_page_start_font();
}

void postscript_end_page() { std::fprintf(out(), "restore showpage\n"); }

}  // namespace moonleaf
