// The PostScript device: a level 1 document with structuring comments. The
// prolog defines short procedures that take positions in dots (1/300 inch) and
// scale them to points, and one imagemask procedure per glyph; a page body is
// then one-line calls of these procedures.
#include "devices/postscript_device.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "devices/string_bytes.h"
#include "glyphs/glyph_bitmaps.h"

namespace moonleaf {
namespace {

constexpr std::string_view author_text = "Moonleaf calendar producer";
constexpr std::string_view user_text = "";
// The red of Sundays and holidays, a dark one: a printer without colour
// prints it as a solid grey of about three quarters black.
constexpr std::string_view red_colour = "0.8 0 0 setrgbcolor";

// The prolog from its first line up to the glyph scale lines.
constexpr std::string_view prolog_head_lines =
    "/xdf{exch def}def /bdf{bind def}def\n"
    "/m{0.24 mul exch 0.24 mul exch moveto}bdf\n"
    "/SF{/b xdf/s xdf b 0 gt{/Helvetica-Bold}{/Helvetica}\n"
    " ifelse findfont s scalefont setfont}bdf\n"
    "/S{show}def/O{true charpath\n"
    "gsave 0.01 setlinewidth stroke grestore}def\n"
    "/F{/h xdf/w xdf/y xdf/x xdf\n"
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul\n"
    "rlineto w 0.24 mul neg 0 rlineto closepath\n"
    "0.98 setgray fill grestore}def\n"
    "/L{/h xdf/w xdf/y xdf/x xdf\n"
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul\n"
    "rlineto w 0.24 mul neg 0 rlineto closepath\n"
    "fill grestore}def\n"
    "/C{gsave currentpoint translate\n";

// The glyph bitmaps go out in two lines of 36 bytes each.
constexpr std::size_t glyph_line_bytes = glyph_bitmap_bytes / 2;

// A number as printf's %f writes it.
constexpr int f_decimals = 6;

constexpr char end_of_job = 0x04;

// The longest line the document-structuring conventions allow, its line end
// not counted.
constexpr std::size_t longest_line = 255;

// Every document without a font defines the glyphs of the lunar calendar,
// the first 67; a later glyph, such as the badge of an official day off, only
// where the document draws it, so that a document without one keeps its bytes.
constexpr int lunar_glyphs = 67;

void write_glyph_procedures(OutputWriter& out, std::u32string_view drawn) {
    for_each_glyph([&out, drawn](int number, const GlyphRecord& glyph) {
        if (number > lunar_glyphs && drawn.find(glyph.character) == std::u32string_view::npos) return;
        const std::span<const std::uint8_t> bitmap(glyph_bitmaps[static_cast<std::size_t>(number)]);
        out.literal("/z").hex_byte(static_cast<std::uint8_t>(number)).literal("{C{<");
        out.hex_bytes(bitmap.first(glyph_line_bytes)).character('\n');
        out.hex_bytes(bitmap.subspan(glyph_line_bytes)).literal(">}c}def\n");
    });
}

// Asks for the sheet before the first page. The request is made only where
// the interpreter knows setpagedevice, and with level 1 syntax, so that an
// older printer passes over it and prints on the sheet it holds.
void write_page_size_request(OutputWriter& out, const PaperSize& paper) {
    out.literal("%%BeginSetup\n%%BeginFeature: *PageSize ").literal(paper.name).character('\n');
    out.literal("/setpagedevice where{pop 1 dict dup/PageSize[").number(paper.width_points).character(' ');
    out.number(paper.length_points).literal("]put setpagedevice}if\n");
    out.literal("%%EndFeature\n%%EndSetup\n");
}

}  // namespace

PostScriptDevice::PostScriptDevice(OutputWriter& out, const PageSetup& page, const FontSource* font)
    : DrawingDevice(font), out_(out), page_(page) {}

void PostScriptDevice::font_runs(std::u32string_view text, std::string_view show) {
    if (!font_set_) return;
    const std::size_t mark = show.find('#');
    std::size_t i = 0;
    while (i < text.size()) {
        const FontCode first = font_set_->code_of(text[i]);
        std::size_t end = i + 1;
        if (first.font < 0) {
            i = end;
            continue;
        }
        while (end < text.size() && font_set_->code_of(text[end]).font == first.font) ++end;
        // Two hex digits a character, the angle brackets, the show text and a
        // font number of up to three digits.
        make_room(2 * (end - i) + 2 + show.size() + 2);
        out_.character('<');
        for (; i < end; ++i) out_.hex_byte(font_set_->code_of(text[i]).code);
        out_.character('>').literal(show.substr(0, mark)).number(first.font).literal(show.substr(mark + 1));
    }
}

void PostScriptDevice::make_room(std::size_t bytes) {
    if (out_.position() - line_start_ + bytes <= longest_line) return;
    out_.character('\n');
    line_start_ = out_.position();
}

void PostScriptDevice::end_line_with(std::string_view bytes) {
    make_room(bytes.size() - 1);
    out_.literal(bytes);
    line_start_ = out_.position();
}

void PostScriptDevice::repeat_figure(std::string_view bytes) {
    make_room(std::min(bytes.find('\n'), bytes.size()));
    out_.literal(bytes);
    if (const std::size_t last = bytes.rfind('\n'); last != std::string_view::npos)
        line_start_ = out_.position() - (bytes.size() - last - 1);
}

void PostScriptDevice::move_to(int x, int y) {
    char words[2 * (output_writer_detail::longest_number + 1) + 2];
    char* end = put_number(words, x + state().origin_x);
    *end++ = ' ';
    end = put_number(end, y + state().origin_y);
    for (const char c : {' ', 'm', ' '}) *end++ = c;
    const std::string_view move(words, static_cast<std::size_t>(end - words));
    make_room(move.size());
    out_.literal(move);
    set_current_point(x, y);
}

// A string, its parentheses and the operator after it: a byte that needs it
// gets a backslash before it, a control byte goes as a blank, and runs
// without either go out whole. A string that does not fit on the line starts
// a new one, and one longer than a line is continued on the next.
void PostScriptDevice::write_string(std::string_view text, std::string_view close) {
    std::size_t length = close.size();  // the "(" and the close, its line end not counted
    bool plain = true;                  // nothing to escape or blank out
    for (const char c : text) {
        const StringByte kind = string_byte(c);
        length += kind == StringByte::escaped ? 2 : 1;
        plain = plain && kind == StringByte::plain;
    }
    if (length <= longest_line) make_room(length);
    out_.character('(');
    std::size_t column = out_.position() - line_start_;
    // Most texts are plain and fit the line: they go out whole, as the loop
    // below would write them.
    if (plain && column + text.size() + std::max<std::size_t>(1, close.size() - 1) <= longest_line) {
        out_.literal(text).literal(close);
        line_start_ = out_.position();
        return;
    }
    std::size_t start = 0;
    const auto continue_string = [&](std::size_t at) {
        out_.literal(text.substr(start, at - start)).literal("\\\n");
        line_start_ = out_.position();
        column = 0;
        start = at;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const StringByte kind = string_byte(c);
        const bool escaped = kind == StringByte::escaped;
        const std::size_t width = escaped ? 2 : 1;
        // Room is left for the backslash that continues the string.
        if (column + width + 1 > longest_line) continue_string(i);
        column += width;
        if (kind == StringByte::plain) continue;
        out_.literal(text.substr(start, i - start));
        if (escaped) {
            out_.character('\\').character(c);
        } else {
            out_.character(' ');
        }
        start = i + 1;
    }
    if (column + close.size() - 1 > longest_line) continue_string(text.size());
    out_.literal(text.substr(start)).literal(close);
    line_start_ = out_.position();
}

// The frames are thousands of boxes: each line is made in place, where the
// compiler can keep it in registers, and handed over whole.
void PostScriptDevice::box(int x, int y, int w, int h, char procedure) {
    char line[4 * (output_writer_detail::longest_number + 1) + 2];
    char* end = line;
    for (const int n : {x + state().origin_x, y + state().origin_y, w, h}) {
        end = put_number(end, n);
        *end++ = ' ';
    }
    *end++ = procedure;
    *end++ = '\n';
    end_line_with(std::string_view(line, static_cast<std::size_t>(end - line)));
}

void PostScriptDevice::fill_box(int x, int y, int w, int h) { box(x, y, w, h, 'L'); }

void PostScriptDevice::shade_box(int x, int y, int w, int h) { box(x, y, w, h, 'F'); }

void PostScriptDevice::show_glyphs(GlyphString glyphs, ChineseScript script) {
    if (glyphs == nullptr) return;
    if (font() != nullptr) {
        font_runs(glyph_characters(glyphs, script), "Q# ");
        return;
    }
    for (GlyphString g = glyphs; *g != 0; ++g) {
        make_room(4);
        out_.character('z').hex_byte(*g).character(' ');
    }
}

void PostScriptDevice::show_red_glyphs(GlyphString glyphs) {
    if (glyphs == nullptr || *glyphs == 0) return;
    make_room(red_colour.size() + 1);
    out_.literal(red_colour).character(' ');
    show_glyphs(glyphs);
    end_line_with("0 setgray\n");
}

void PostScriptDevice::draw_text(int x, int y, TextLook look, std::string_view text) {
    if (font_selection_changes(look)) {
        char words[output_writer_detail::longest_number + 6];
        char* end = put_number(words, look.size);
        for (const char c : std::string_view(look.weight == FontWeight::bold ? " 1 SF\n" : " 0 SF\n")) *end++ = c;
        end_line_with(std::string_view(words, static_cast<std::size_t>(end - words)));
    }
    move_to(x, y);
    write_string(text, look.ink == Ink::red ? ")R\n" : look.outline ? ")O\n" : ")S\n");
}

void PostScriptDevice::draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) {
    move_to(x, y);
    char points[output_writer_detail::longest_number + 8];
    char* end = put_number(points, size * 24 / 100);
    *end++ = '.';
    const int hundredths = size * 24 % 100;
    *end++ = static_cast<char>('0' + hundredths / 10);
    *end++ = static_cast<char>('0' + hundredths % 10);
    const std::string show = " /MoonleafCJK# " + std::string(points, end) + " 0 Y ";
    const bool red = ink == Ink::red;
    if (red) out_.literal(red_colour).character(' ');
    font_runs(text, show);
    end_line_with(red ? " 0 setgray\n" : "\n");
}

void PostScriptDevice::begin_document(const DocumentInfo& document) {
    // A glyph is a square of glyph_size dots, in points.
    const double scale = page_.glyph_size * 0.24;
    // Only a named sheet brings the comments of the later conventions.
    const PaperSize* const paper = page_.sheet.name;
    out_.literal(paper != nullptr ? "%!PS-Adobe-3.0\n" : "%!PS-Adobe-2.0\n");
    out_.literal("%%Title: Chinese Calendar of ").literal(document.subject).character('\n');
    out_.literal("%%Creator: Moonleaf " MOONLEAF_VERSION "\n");
    out_.literal("%%Author: ").literal(author_text).character('\n');
    out_.literal("%%Pages: (atend)\n");
    // The pages are drawn turned on the portrait sheet when landscape: the
    // comment tells a viewer to turn them upright; a printer ignores it.
    out_.literal(page_.landscape ? "%%Orientation: Landscape\n" : "%%Orientation: Portrait\n");
    out_.literal("%%For: ").literal(user_text).character('\n');
    if (paper != nullptr) {
        out_.literal("%%DocumentMedia: ").literal(paper->name).character(' ').number(paper->width_points);
        out_.character(' ').number(paper->length_points).literal(" 0 () ()\n");
    }
    out_.literal("%%EndComments\n");
    out_.literal(prolog_head_lines);
    out_.fixed(scale, f_decimals).literal(" dup scale 24 24 true[24 0 0 -24 0 24]}def\n");
    out_.literal("/c{imagemask grestore ").fixed(scale, f_decimals).literal(" 0 rmoveto}def\n");
    if (font() == nullptr) {
        write_glyph_procedures(out_, document.characters);
    } else {
        // Squares of glyph_size dots, each character's origin the font's
        // descent above the square's bottom.
        font_set_.emplace(*font(), document.characters);
        font_set_->write_prolog(out_);
        const std::size_t fonts = (document.characters.size() + PostScriptFontSet::font_size - 1) /
                                  PostScriptFontSet::font_size;
        for (std::size_t k = 0; k < fonts; ++k) {
            out_.literal("/Q").number(static_cast<long long>(k)).literal("{/MoonleafCJK").number(static_cast<long long>(k));
            out_.character(' ').fixed(scale, f_decimals).character(' ');
            out_.fixed(scale * font()->descent() / 1000.0, f_decimals).literal(" Y}bdf\n");
        }
    }
    if (document.latin1_text) write_latin1_helvetica(out_);
    if (document.colour) out_.literal("/R{").literal(red_colour).literal(" show 0 setgray}def\n");
    out_.literal("%%EndProlog\n");
    if (paper != nullptr) write_page_size_request(out_, *paper);
    line_start_ = out_.position();
}

void PostScriptDevice::end_document() {
    out_.literal("%%Trailer\n%%Pages: ").number(page_count_).character('\n').character(end_of_job);
}

void PostScriptDevice::begin_page(Orientation orientation) {
    ++page_count_;
    out_.literal("%%Page: ").number(page_count_).character(' ').number(page_count_ - 1).character('\n');
    // A page of the other orientation than the document's says so.
    if ((orientation == Orientation::landscape) != page_.landscape)
        out_.literal(orientation == Orientation::landscape ? "%%PageOrientation: Landscape\n"
                                                           : "%%PageOrientation: Portrait\n");
    out_.literal("save ");
    // Landscape: the origin goes to the lower-right corner of the portrait
    // sheet, x running up the sheet.
    if (orientation == Orientation::landscape)
        out_.fixed(page_.sheet.width * 0.24, 0).literal(" 0 translate 90 rotate\n");
    if (page_.shift_x != 0 || page_.shift_y != 0) {
        out_.fixed(page_.shift_x * 0.24, 2).character(' ').fixed(page_.shift_y * 0.24, 2);
        out_.literal(" translate\n");
    }
    out_.literal("12 0 SF 0 0 m\n");
    line_start_ = out_.position();
    select_page_start_font();
}

void PostScriptDevice::end_page() { end_line_with("restore showpage\n"); }

}  // namespace moonleaf
