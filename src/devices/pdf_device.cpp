// The PDF device. A page's content stream draws in dots: it begins by scaling
// points to dots (and, on landscape pages, turning the sheet as the
// PostScript device does), so boxes and positions go out as the layouts give
// them. Fonts, colour and the text render mode are set only where they
// change; each stream starts from nothing known.
#include "devices/pdf_device.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/run_time.h"
#include "base/text_buffer.h"
#include "devices/string_bytes.h"
#include "glyphs/glyph_bitmaps.h"

namespace moonleaf {
namespace {

constexpr std::string_view author_text = "Moonleaf calendar producer";
constexpr std::string_view creator_text = "Moonleaf " MOONLEAF_VERSION;

// The PostScript device's outline is a 0.01-point line.
constexpr std::string_view thin_line = "0.0417 w\n";

// The image mask of a glyph in a 1000-unit glyph square: 1 bits paint, as
// the PostScript imagemask is told, the top row first.
constexpr std::string_view glyph_procedure_head =
    "1000 0 0 0 1000 1000 d1\nq 1000 0 0 1000 0 0 cm\nBI/W 24/H 24/IM true/D[1 0]/F/AHx ID\n";
constexpr std::string_view glyph_procedure_tail = ">\nEI Q\n";

// The numbers of an operator between a head and the operator, made in
// place: the streams are thousands of them. The head and the operator are
// literals, so that each copy is of a size known where it is compiled.
template <std::size_t head_size, std::size_t operation_size>
void append_line(TextBuffer& to, std::initializer_list<int> numbers, const char (&head)[head_size],
                 const char (&operation)[operation_size]) {
    char* end = to.room(head_size + numbers.size() * (output_writer_detail::longest_number + 1) + operation_size);
    end = std::copy_n(head, head_size - 1, end);
    for (const int n : numbers) {
        end = put_number(end, n);
        *end++ = ' ';
    }
    to.commit(std::copy_n(operation, operation_size - 1, end));
}

// A number with up to that many decimals, without trailing zeros.
void append_decimal(TextBuffer& to, double value, int decimals) {
    char digits[64];
    char* end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals).ptr;
    if (decimals > 0) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    to.literal(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// Room for what put_fraction writes.
constexpr std::size_t longest_fraction = output_writer_detail::longest_number + 2;

// A whole number of ten-thousandths as a decimal without trailing zeros,
// made of whole numbers, as fonts and rises change often: 333333 is 33.3333.
char* put_ten_thousandths(char* to, long long value) {
    if (value < 0) {
        *to++ = '-';
        value = -value;
    }
    to = put_number(to, value / 10000);
    int fraction = static_cast<int>(value % 10000);
    if (fraction == 0) return to;
    *to++ = '.';
    to = std::copy_n(output_writer_detail::digit_pairs[fraction / 100].data(), 2, to);
    to = std::copy_n(output_writer_detail::digit_pairs[fraction % 100].data(), 2, to);
    while (to[-1] == '0') --to;  // a digit is not 0
    return to;
}

// A size in points as dots, to four decimals: 8 points are 33.3333 dots.
char* put_points_in_dots(char* to, int points) {
    return put_ten_thousandths(to, (points * 300LL * 10000 * 2 + 72) / (72 * 2));
}

// A named sheet is the size the PostScript document asks for; otherwise the
// paper the resource files give, in points.
void append_paper_box(TextBuffer& to, const PageSetup& page) {
    to.literal("[0 0 ");
    if (const PaperSize* paper = page.sheet.name) {
        to.number(paper->width_points).character(' ').number(paper->length_points);
    } else {
        append_decimal(to, page.sheet.width * 0.24, 2);
        to.character(' ');
        append_decimal(to, page.sheet.length * 0.24, 2);
    }
    to.character(']');
}

// What a page's stream begins with: points scaled to dots; on a landscape
// page the origin goes to the lower-right corner of the portrait sheet, x
// running up the sheet. On a named sheet the pages stand centred, moved as
// the layouts' dots run.
std::string page_start(const PageSetup& page, Orientation orientation) {
    TextBuffer start;
    if (orientation == Orientation::landscape) {
        start.literal("0 0.24 -0.24 0 ");
        append_decimal(start, page.sheet.width * 0.24, 0);
        start.literal(" 0 cm\n");
    } else {
        start.literal("0.24 0 0 0.24 0 0 cm\n");
    }
    if (page.shift_x != 0 || page.shift_y != 0)
        append_line(start, {1, 0, 0, 1, page.shift_x, page.shift_y}, "", "cm\n");
    return std::string(start.view());
}

// What each byte of a text becomes in a PDF string: itself, a backslash
// and itself, or a blank for a control byte; one or two bytes.
struct PdfStringByte {
    std::array<char, 2> bytes;
    std::uint8_t length;
};

constexpr std::array<PdfStringByte, 256> pdf_string_bytes = [] {
    std::array<PdfStringByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        switch (string_byte(c)) {
        case StringByte::plain:
            table[static_cast<std::size_t>(b)] = {{c, 0}, 1};
            break;
        case StringByte::escaped:
            table[static_cast<std::size_t>(b)] = {{'\\', c}, 2};
            break;
        case StringByte::control:
            table[static_cast<std::size_t>(b)] = {{' ', 0}, 1};
            break;
        }
    }
    return table;
}();

// The text as a PDF string, its parentheses around it, at to, which has room
// for twice its bytes and two. The texts are a few bytes (a day's number, a
// weekday): each byte is one look-up and one copy.
char* put_pdf_string(char* to, std::string_view text) {
    *to++ = '(';
    for (const char c : text) {
        const PdfStringByte& out = pdf_string_bytes[static_cast<unsigned char>(c)];
        std::memcpy(to, out.bytes.data(), 2);
        to += out.length;
    }
    *to++ = ')';
    return to;
}

void append_pdf_string(TextBuffer& to, std::string_view text) {
    to.commit(put_pdf_string(to.room(2 * text.size() + 2), text));
}

// Room for what PdfDevice::put_text_place writes.
constexpr std::size_t longest_text_place = 3 + 2 * (output_writer_detail::longest_number + 1) + 2;

// The encoding of the text fonts: Latin-1 as WinAnsi has it, with the two
// quotes of the standard encoding that the PostScript pages print.
constexpr std::string_view text_encoding =
    "<</Type/Encoding/BaseEncoding/WinAnsiEncoding/Differences[39/quoteright 96/quoteleft]>>";

constexpr std::string_view font_names[] = {"/F1 ", "/F2 ", "/G "};

// By Fill: black, the light grey of shaded boxes, and the dark red of the
// PostScript pages' red texts.
constexpr std::string_view fill_colours[] = {"0 g\n", "0.98 g\n", "0.8 0 0 rg\n"};

}  // namespace

PdfDevice::PdfDevice(OutputWriter& out, const PageSetup& page, const FontSource* font)
    : DrawingDevice(font),
      file_(out),
      page_(page),
      page_starts_{page_start(page, Orientation::portrait), page_start(page, Orientation::landscape)} {
    if (font != nullptr) outline_fonts_.emplace(*font);
}

void PdfDevice::move_to(int x, int y) {
    pen_follows_text_ = false;
    set_current_point(x, y);
    pen_x_ = x + state().origin_x;
    pen_y_ = y + state().origin_y;
}

// The pages change between a few fonts and sizes all the time: each one's
// text is made once and kept, in a slot of its own as long as no other takes
// it.
inline const PdfDevice::FontSelection& PdfDevice::font_selection(int font, int size) {
    FontSelection& known = font_selections_[static_cast<unsigned>(font * 31 + size) % font_selections_.size()];
    if (known.font != font || known.size != size) [[unlikely]]
        make_font_selection(known, font, size);
    return known;
}

void PdfDevice::make_font_selection(FontSelection& known, int font, int size) {
    char* end = known.text.data();
    if (font >= first_outline_font) {
        *end++ = '/';
        *end++ = 'C';
        end = put_number(end, font - first_outline_font);
        *end++ = ' ';
    } else {
        end = std::copy(font_names[font].begin(), font_names[font].end(), end);
    }
    end = font == regular_font || font == bold_font ? put_points_in_dots(end, size) : put_number(end, size);
    for (const char c : {' ', 'T', 'f', '\n'}) *end++ = c;
    known = {font, size, static_cast<std::size_t>(end - known.text.data()), known.text};
}

inline void PdfDevice::select_font(int font, int size) {
    if (stream_.font == font && stream_.size == size) return;
    stream_.font = font;
    stream_.size = size;
    const FontSelection& known = font_selection(font, size);
    // The whole slot is copied, a size known here, and only the text kept.
    char* const to = content_->room(known.text.size());
    std::memcpy(to, known.text.data(), known.text.size());
    content_->commit(to + known.length);
}

void PdfDevice::select_rise(int thousandths) {
    if (stream_.rise == thousandths) return;
    stream_.rise = thousandths;
    char* end = put_ten_thousandths(content_->room(longest_fraction + 4), thousandths * 10LL);
    for (const char c : {' ', 'T', 's', '\n'}) *end++ = c;
    content_->commit(end);
}

void PdfDevice::select_fill(Fill fill) {
    if (stream_.fill == static_cast<int>(fill)) return;
    stream_.fill = static_cast<int>(fill);
    content_->literal(fill_colours[static_cast<std::size_t>(fill)]);
}

// Texts and glyphs that follow each other share one text object, each
// placed from the one before, which keeps the streams short; a box or a form
// ends it. The cells of a page step by the same few distances, so each
// distance's text is made once and kept while no other takes its slot.
inline char* PdfDevice::put_text_place(char* to, int x, int y) {
    int dx = x;
    int dy = y;
    if (stream_.in_text) {
        dx -= stream_.line_x;
        dy -= stream_.line_y;
    } else {
        to = std::copy_n("BT ", 3, to);
        stream_.in_text = true;
    }
    stream_.line_x = x;
    stream_.line_y = y;
    TextPlace& place = text_places_[static_cast<unsigned>(dx * 3 + dy) % text_places_.size()];
    if (place.dx != dx || place.dy != dy) [[unlikely]] {
        if (!make_text_place(place, dx, dy)) {
            to = put_number(to, dx);
            *to++ = ' ';
            to = put_number(to, dy);
            return std::copy_n(" Td", 3, to);
        }
    }
    std::memcpy(to, place.text.data(), place.text.size());
    return to + place.length;
}

bool PdfDevice::make_text_place(TextPlace& place, int dx, int dy) {
    // Two numbers of up to four digits and a sign fit the slot.
    if (dx <= -10000 || dx >= 10000 || dy <= -10000 || dy >= 10000) return false;
    char* end = put_number(place.text.data(), dx);
    *end++ = ' ';
    end = put_number(end, dy);
    end = std::copy_n(" Td", 3, end);
    place.dx = dx;
    place.dy = dy;
    place.length = static_cast<std::uint32_t>(end - place.text.data());
    return true;
}

void PdfDevice::begin_text_at(int x, int y) { content_->commit(put_text_place(content_->room(longest_text_place), x, y)); }

void PdfDevice::end_text() {
    if (!stream_.in_text) return;
    content_->literal("ET\n");
    stream_.in_text = false;
}

void PdfDevice::box(int x, int y, int w, int h) {
    end_text();
    char* end = content_->room(4 * (output_writer_detail::longest_number + 1) + 5);
    for (const int n : {x + state().origin_x, y + state().origin_y, w, h}) {
        end = put_number(end, n);
        *end++ = ' ';
    }
    content_->commit(std::copy_n("re f\n", 5, end));
}

void PdfDevice::fill_box(int x, int y, int w, int h) {
    select_fill(Fill::black);
    box(x, y, w, h);
}

void PdfDevice::shade_box(int x, int y, int w, int h) {
    select_fill(Fill::shade);
    box(x, y, w, h);
}

void PdfDevice::show_glyphs(GlyphString glyphs, ChineseScript script) { show_glyphs_filled(glyphs, script, Fill::black); }

void PdfDevice::show_red_glyphs(GlyphString glyphs) { show_glyphs_filled(glyphs, ChineseScript::simplified, Fill::red); }

void PdfDevice::show_glyphs_filled(GlyphString glyphs, ChineseScript script, Fill fill) {
    if (glyphs == nullptr || *glyphs == 0) return;
    if (outline_fonts_) {
        // The character's em square on the glyph's: its origin the font's
        // descent above the square's bottom, as on the PostScript pages.
        std::u32string characters;
        for (GlyphString g = glyphs; *g != 0; ++g)
            if (*g <= glyph_count) characters.push_back(glyph_character(*g, script));
        show_font_characters(characters, page_.glyph_size, font()->descent() * page_.glyph_size, fill);
        return;
    }
    select_fill(fill);
    select_rise(0);
    select_font(glyph_font, page_.glyph_size);
    // The place, the glyphs' codes and the operator made in one room: a
    // lunar day's name is two glyphs, a month's up to three and its length.
    std::size_t count = 0;
    while (glyphs[count] != 0) ++count;
    char* end = put_text_place(content_->room(longest_text_place + 2 * count + 5), pen_x_, pen_y_);
    *end++ = '<';
    for (GlyphString g = glyphs; *g != 0; ++g) {
        // A number the glyph table lacks would name no glyph procedure.
        if (*g > glyph_count) continue;
        end = put_hex_byte(end, *g);
        used_glyphs_[*g] = true;
        pen_x_ += page_.glyph_size;
    }
    content_->commit(std::copy_n(">Tj\n", 4, end));
}

void PdfDevice::select_outline(bool outline) {
    if (stream_.outline == static_cast<int>(outline)) return;
    stream_.outline = outline;
    if (outline && !stream_.thin_line) {
        stream_.thin_line = true;
        content_->literal(thin_line);
    }
    content_->literal(outline ? "1 Tr\n" : "0 Tr\n");
}

void PdfDevice::draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) {
    if (!outline_fonts_) return;
    move_to(x, y);
    show_font_characters(text, size, 0, ink == Ink::red ? Fill::red : Fill::black);
}

void PdfDevice::show_font_characters(std::u32string_view text, int size, int rise, Fill fill) {
    if (text.empty()) return;
    select_fill(fill);
    select_outline(false);  // filled, as the PostScript pages show them
    select_rise(rise);
    if (!pen_follows_text_ || !stream_.in_text) begin_text_at(pen_x_, pen_y_);
    long long advance = 0;  // thousandths of a dot
    for (std::size_t i = 0; i < text.size();) {
        const int font = outline_fonts_->code_of(text[i]).font;
        select_font(first_outline_font + font, size);
        TextBuffer& c = *content_;
        c.character('<');
        for (; i < text.size(); ++i) {
            const PdfOutlineFonts::Code code = outline_fonts_->code_of(text[i]);
            if (code.font != font) break;
            c.commit(put_hex_byte(c.room(2), code.code));
            advance += static_cast<long long>(outline_fonts_->advance(text[i])) * size;
        }
        c.literal(">Tj\n");
    }
    pen_x_ += static_cast<int>((advance + 500) / 1000);
    pen_follows_text_ = true;
}

void PdfDevice::draw_text(int x, int y, TextLook look, std::string_view text) {
    font_selection_changes(look);  // keeps the state that figures are told apart by
    move_to(x, y);
    // A red text is solid, as on the PostScript pages.
    const bool red = look.ink == Ink::red;
    const bool outline = look.outline && !red;
    select_fill(red ? Fill::red : Fill::black);
    select_rise(0);
    select_font(look.weight == FontWeight::bold ? bold_font : regular_font, look.size);
    select_outline(outline);
    // The place, the string and the operator made in one room.
    char* end = content_->room(longest_text_place + 2 * text.size() + 2 + 3);
    end = put_pdf_string(put_text_place(end, pen_x_, pen_y_), text);
    content_->commit(std::copy_n("Tj\n", 3, end));
}

void PdfDevice::begin_document(const DocumentInfo& document) {
    title_ = "Chinese Calendar of " + document.subject;
    created_ = document.created;
    catalog_ = file_.reserve();
    page_tree_ = file_.reserve();
    fonts_ = file_.reserve();
    page_resources_ = file_.reserve();
    // Every page's dictionary is the same up to its contents.
    TextBuffer head;
    head.literal("<</Type/Page/Parent ").number(page_tree_).literal(" 0 R/MediaBox");
    append_paper_box(head, page_);
    head.literal("/Resources ").number(page_resources_).literal(" 0 R/Contents ");
    page_head_ = head.view();
}

void PdfDevice::begin_page(Orientation orientation) {
    keeping_.reset();
    page_content_.clear();
    content_ = &page_content_;
    stream_ = {};
    page_landscape_ = orientation == Orientation::landscape;
    page_content_.literal(page_starts_[static_cast<std::size_t>(orientation == Orientation::landscape)]);
    select_page_start_font();
    move_to(0, 0);
}

void PdfDevice::end_page() {
    end_text();
    const int contents = file_.reserve();
    file_.compressed_stream(contents, "", page_content_.view());
    const int page = file_.reserve();
    // A landscape page is drawn turned on the portrait sheet, its top at the
    // sheet's left edge: a viewer turns it a quarter clockwise to show it
    // upright; a printer prints the sheet as it is.
    TextBuffer& dictionary = page_dictionary_;
    dictionary.clear();
    dictionary.literal(page_head_).number(contents).literal(page_landscape_ ? " 0 R/Rotate 90>>" : " 0 R>>");
    file_.queue_object(page, dictionary.view());
    pages_.push_back(page);
}

namespace {

// The small calendars of the months of a few years, from their two places.
constexpr std::size_t most_kept_drawings = 64;

}  // namespace

bool PdfDevice::repeat_drawing(const RepeatKey& key) {
    if (content_ != &page_content_) return false;
    const Pen now = pen();
    for (const KeptDrawing& kept : kept_drawings_) {
        if (kept.key != key || kept.before != state() || kept.stream_before != stream_ || kept.pen_before != now) continue;
        page_content_.literal(kept.bytes);
        restore_state(kept.after);
        stream_ = kept.stream_after;
        pen_x_ = kept.pen_after.x;
        pen_y_ = kept.pen_after.y;
        pen_follows_text_ = kept.pen_after.follows_text;
        return true;
    }
    return false;
}

void PdfDevice::begin_repeated_drawing(const RepeatKey&) {
    keeping_.reset();
    if (content_ != &page_content_ || kept_drawings_.size() == most_kept_drawings) return;
    keeping_ = KeptStart{page_content_.size(), state(), stream_, pen(), used_glyphs_};
}

void PdfDevice::end_repeated_drawing(const RepeatKey& key) {
    // A drawing that showed glyphs would have to name them again; one that
    // began a form or a page is not one stretch of this stream.
    if (!keeping_ || content_ != &page_content_ || used_glyphs_ != keeping_->glyphs ||
        page_content_.size() < keeping_->offset) {
        keeping_.reset();
        return;
    }
    kept_drawings_.push_back({key, keeping_->before, keeping_->stream_before, keeping_->pen_before, state(), stream_,
                              pen(), std::string(page_content_.view().substr(keeping_->offset))});
    keeping_.reset();
}

void PdfDevice::begin_kept_figure(std::size_t) {
    keeping_.reset();  // a form is made once, not with each repeat
    end_text();
    page_stream_ = stream_;
    stream_ = {};
    form_content_.clear();
    content_ = &form_content_;
}

void PdfDevice::end_kept_figure(std::size_t index) {
    end_text();
    const int form = file_.reserve();
    const int side = std::max(page_.sheet.width, page_.sheet.length);
    TextBuffer entries;
    entries.literal("/Type/XObject/Subtype/Form/BBox[0 0 ").number(side).character(' ').number(side);
    entries.literal("]/Resources<</Font ").number(fonts_).literal(" 0 R/ProcSet[/PDF/Text]>>");
    file_.compressed_stream(form, entries.view(), form_content_.view());
    forms_.push_back(form);
    content_ = &page_content_;
    stream_ = page_stream_;
    call_kept_figure(index);
}

void PdfDevice::call_kept_figure(std::size_t index) {
    keeping_.reset();
    end_text();
    content_->character('/').character('X').number(static_cast<long long>(index)).literal(" Do\n");
}

// The glyph font: a procedure for each glyph shown, its character for text
// extraction, and the glyph numbers as the codes.
void PdfDevice::write_glyph_font(int number) {
    TextBuffer procedures;
    TextBuffer differences;
    std::vector<std::pair<int, char32_t>> unicode;
    int first = 0;
    int last = 0;
    int mapped = 0;
    constexpr std::size_t procedure_length = glyph_procedure_head.size() + 2 * glyph_bitmap_bytes + glyph_procedure_tail.size();
    for_each_glyph([&](int glyph, const GlyphRecord& record) {
        if (!used_glyphs_.test(static_cast<std::size_t>(glyph))) return;
        if (first == 0) first = glyph;
        last = glyph;
        const int procedure = file_.reserve();
        OutputWriter& out = file_.begin_object(procedure);
        out.literal("<</Length ").number(static_cast<long long>(procedure_length)).literal(">>\nstream\n");
        out.literal(glyph_procedure_head).hex_bytes(glyph_bitmaps[static_cast<std::size_t>(glyph)]).literal(glyph_procedure_tail).literal("endstream");
        file_.end_object();
        // Eight entries a line keep the lines short, as the other devices' are.
        const bool line_ends = mapped % 8 == 7;
        append_line(procedures, {glyph, procedure}, "/g", "0 R");
        procedures.character(line_ends ? '\n' : ' ');
        differences.number(glyph).literal("/g").number(glyph).character(line_ends ? '\n' : ' ');
        unicode.emplace_back(glyph, record.character);
        ++mapped;
    });
    const std::string cmap = to_unicode_cmap(unicode);
    const int to_unicode = file_.reserve();
    file_.compressed_stream(to_unicode, "", cmap);
    TextBuffer widths;
    for (int g = first; g <= last; ++g) {
        widths.literal(used_glyphs_.test(static_cast<std::size_t>(g)) ? "1000" : "0");
        widths.character((g - first) % 16 == 15 ? '\n' : ' ');
    }
    OutputWriter& out = file_.begin_object(number);
    out.literal("<</Type/Font/Subtype/Type3/FontBBox[0 0 1000 1000]/FontMatrix[0.001 0 0 0.001 0 0]\n/CharProcs<<");
    out.literal(procedures.view()).literal(">>\n/Encoding<</Type/Encoding/Differences[").literal(differences.view());
    out.literal("]>>\n/FirstChar ").number(first).literal("/LastChar ").number(last).literal("/Widths[").literal(widths.view());
    out.literal("]\n/ToUnicode ").number(to_unicode).literal(" 0 R/Resources<</ProcSet[/PDF/ImageB]>>>>");
    file_.end_object();
}

void PdfDevice::write_fonts() {
    const int encoding = file_.reserve();
    file_.begin_object(encoding).literal(text_encoding);
    file_.end_object();
    TextBuffer fonts;
    fonts.literal("<<");
    for (const auto& [name, base_font] : {std::pair{"/F1 ", "Helvetica"}, std::pair{"/F2 ", "Helvetica-Bold"}}) {
        const int font = file_.reserve();
        file_.begin_object(font).literal("<</Type/Font/Subtype/Type1/BaseFont/").literal(base_font).literal("/Encoding ")
            .number(encoding).literal(" 0 R>>");
        file_.end_object();
        fonts.literal(name).number(font).literal(" 0 R");
    }
    if (outline_fonts_) fonts.literal(outline_fonts_->write(file_));
    if (used_glyphs_.any()) {
        const int glyphs = file_.reserve();
        write_glyph_font(glyphs);
        fonts.literal("/G ").number(glyphs).literal(" 0 R");
    }
    file_.begin_object(fonts_).literal(fonts.view()).literal(">>");
    file_.end_object();
}

void PdfDevice::end_document() {
    write_fonts();
    OutputWriter& resources = file_.begin_object(page_resources_);
    resources.literal("<</Font ").number(fonts_).literal(" 0 R/ProcSet[/PDF/Text/ImageB]");
    if (!forms_.empty()) {
        resources.literal("/XObject<<");
        for (std::size_t i = 0; i < forms_.size(); ++i)
            resources.literal("/X").number(static_cast<long long>(i)).character(' ').number(forms_[i]).literal(" 0 R");
        resources.literal(">>");
    }
    resources.literal(">>");
    file_.end_object();

    OutputWriter& tree = file_.begin_object(page_tree_);
    tree.literal("<</Type/Pages/Kids[");
    for (std::size_t i = 0; i < pages_.size(); ++i)
        tree.number(pages_[i]).literal(" 0 R").character(i % 8 == 7 ? '\n' : ' ');
    tree.literal("]/Count ").number(page_count()).literal(">>");
    file_.end_object();

    file_.begin_object(catalog_).literal("<</Type/Catalog/Pages ").number(page_tree_).literal(" 0 R>>");
    file_.end_object();

    TextBuffer entries;
    entries.literal("<</Title");
    append_pdf_string(entries, title_);
    entries.literal("/Author");
    append_pdf_string(entries, author_text);
    entries.literal("/Creator");
    append_pdf_string(entries, creator_text);
    entries.literal("/Producer");
    append_pdf_string(entries, creator_text);
    entries.literal("/CreationDate(D:").literal(utc_digits(created_)).literal("Z)>>");
    const int info = file_.reserve();
    file_.begin_object(info).literal(entries.view());
    file_.end_object();
    file_.finish(catalog_, info);
}

}  // namespace moonleaf
