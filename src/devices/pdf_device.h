#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_writer.h"
#include "base/text_buffer.h"
#include "devices/drawing_device.h"
#include "devices/pdf_file.h"
#include "devices/pdf_outline_fonts.h"

namespace moonleaf {

// The PDF device: a PDF 1.4 document of the same pages as the PostScript
// device, written through the run's writer. Each page is a compressed content
// stream in dots (1/300 inch); the texts are in the standard Helvetica fonts
// and the glyphs in one Type 3 font of image masks, each glyph defined once,
// at the end, for the glyphs the pages showed. A figure that pages repeat is
// one form, which each page calls. With a font, Chinese is drawn from Type 3
// fonts of its curves instead, each character defined once.
class PdfDevice final : public DrawingDevice {
public:
    PdfDevice(OutputWriter& out, const PageSetup& page, const FontSource* font = nullptr);

    void move_to(int x, int y) override;
    void fill_box(int x, int y, int w, int h) override;
    void shade_box(int x, int y, int w, int h) override;
    void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) override;
    void show_red_glyphs(GlyphString glyphs) override;
    // The text goes out as a PDF string: backslash and parentheses escaped,
    // control bytes as blanks.
    void draw_text(int x, int y, TextLook look, std::string_view text) override;
    void draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) override;
    void begin_document(const DocumentInfo& document) override;
    void end_document() override;
    void begin_page(Orientation orientation) override;
    void end_page() override;

    int page_count() const { return static_cast<int>(pages_.size()); }  // pages ended so far

private:
    // What a content stream has set so far; -1 for what it has not, which a
    // form must not take from the page that calls it.
    struct StreamState {
        int font = -1;  // a Font value
        int size = -1;  // points of Helvetica, dots of a glyph
        int fill = -1;  // a Fill value
        int outline = -1;
        bool thin_line = false;
        int rise = 0;          // the text rise, in thousandths of a dot
        bool in_text = false;  // between BT and ET
        int line_x = 0;        // where the text object's last text began
        int line_y = 0;
        friend bool operator==(const StreamState&, const StreamState&) = default;
    };
    // Where the pen stands, in the device's terms.
    struct Pen {
        int x = 0;
        int y = 0;
        bool follows_text = false;
        friend bool operator==(const Pen&, const Pen&) = default;
    };
    // A repeated drawing as the page stream got it: the states it was drawn
    // from and left, and its bytes.
    struct KeptDrawing {
        RepeatKey key;
        DrawingState before;
        StreamState stream_before;
        Pen pen_before;
        DrawingState after;
        StreamState stream_after;
        Pen pen_after;
        std::string bytes;
    };
    // The drawing being kept: where its bytes began in the page stream, the
    // states before it and the glyphs shown so far.
    struct KeptStart {
        std::size_t offset;
        DrawingState before;
        StreamState stream_before;
        Pen pen_before;
        std::bitset<256> glyphs;
    };
    // Then the fonts of curves, /C0 and on.
    enum Font { regular_font, bold_font, glyph_font, first_outline_font };
    enum class Fill { black, shade, red };

    // A font selection's text, "/F1 33.3333 Tf\n", as it was made.
    struct FontSelection {
        int font = -1;
        int size = -1;
        std::size_t length = 0;
        std::array<char, 56> text{};
    };

    // A text's place from the one before, "279 -27 Td", as it was made.
    struct TextPlace {
        int dx = std::numeric_limits<int>::min();
        int dy = 0;
        std::uint32_t length = 0;
        std::array<char, 16> text{};
    };

    void select_font(int font, int size);
    const FontSelection& font_selection(int font, int size);
    [[gnu::noinline]] void make_font_selection(FontSelection& known, int font, int size);
    void select_fill(Fill fill);
    // The text render mode: outlined (a thin line stroked) or filled.
    void select_outline(bool outline);
    void select_rise(int thousandths);
    // Characters of the font from the pen, size dots to the em, raised by
    // rise thousandths of a dot.
    void show_font_characters(std::u32string_view text, int size, int rise, Fill fill);
    void show_glyphs_filled(GlyphString glyphs, ChineseScript script, Fill fill);
    void box(int x, int y, int w, int h);
    void begin_text_at(int x, int y);
    // What begin_text_at appends, written at to; returns its end.
    char* put_text_place(char* to, int x, int y);
    // False where the distance's text does not fit a slot.
    [[gnu::noinline]] bool make_text_place(TextPlace& place, int dx, int dy);
    void end_text();

    bool repeat_drawing(const RepeatKey& key) override;
    void begin_repeated_drawing(const RepeatKey& key) override;
    void end_repeated_drawing(const RepeatKey& key) override;
    Pen pen() const { return {pen_x_, pen_y_, pen_follows_text_}; }

    bool keeps_figures() const override { return true; }
    void begin_kept_figure(std::size_t index) override;
    void end_kept_figure(std::size_t index) override;
    void call_kept_figure(std::size_t index) override;

    void write_glyph_font(int number);
    void write_fonts();

    PdfFile file_;
    PageSetup page_;
    std::array<std::string, 2> page_starts_;  // portrait, landscape
    std::string page_head_;  // a page's dictionary up to the number of its contents
    std::string title_;
    std::int64_t created_ = 0;
    // Objects numbered before the pages that name them are written.
    int catalog_ = 0;
    int page_tree_ = 0;
    int fonts_ = 0;
    int page_resources_ = 0;
    std::vector<int> pages_;
    bool page_landscape_ = false;  // the page being drawn
    std::vector<int> forms_;  // by figure index
    TextBuffer page_content_;
    TextBuffer form_content_;
    TextBuffer page_dictionary_;
    TextBuffer* content_ = &page_content_;
    std::array<FontSelection, 8> font_selections_;
    std::array<TextPlace, 8> text_places_;
    StreamState stream_;
    StreamState page_stream_;  // while a form is drawn
    std::bitset<256> used_glyphs_;
    int pen_x_ = 0;  // where the next glyph goes, in dots from the page's corner
    int pen_y_ = 0;
    // The last text shown was the font's: the next, unless placed anew, goes
    // on from where the text object left it, which knows the widths exactly.
    bool pen_follows_text_ = false;
    std::optional<PdfOutlineFonts> outline_fonts_;
    std::vector<KeptDrawing> kept_drawings_;
    std::optional<KeptStart> keeping_;
};

}  // namespace moonleaf
