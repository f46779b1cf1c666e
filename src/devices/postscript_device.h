#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/output_writer.h"
#include "devices/drawing_device.h"
#include "devices/postscript_font.h"

namespace moonleaf {

// The PostScript device: a level 1 document with structuring comments,
// written through the run's writer. No line is longer than the conventions
// allow: a line that would be is broken between two tokens, or inside a
// string by a backslash and a line end, which the string does not keep.
class PostScriptDevice final : public DrawingDevice {
public:
    // With a font, Chinese is drawn from the Type 3 fonts of the characters
    // that begin_document is told of.
    PostScriptDevice(OutputWriter& out, const PageSetup& page, const FontSource* font = nullptr);

    void move_to(int x, int y) override;
    void fill_box(int x, int y, int w, int h) override;
    void shade_box(int x, int y, int w, int h) override;
    void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) override;
    void show_red_glyphs(GlyphString glyphs) override;
    // The text goes out as a PostScript string: backslash and parentheses
    // escaped, control bytes as blanks. A red text is shown solid, whatever
    // the outline; the document must have been begun with colour.
    void draw_text(int x, int y, TextLook look, std::string_view text) override;
    void draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) override;
    void begin_document(const DocumentInfo& document) override;
    void end_document() override;
    void begin_page(Orientation orientation) override;
    void end_page() override;

    int page_count() const { return page_count_; }  // pages begun so far

private:
    void box(int x, int y, int w, int h, char procedure);
    // Ends the line first when the bytes would not fit on it.
    void make_room(std::size_t bytes);
    // Writes bytes that end a line.
    void end_line_with(std::string_view bytes);
    void write_string(std::string_view text, std::string_view close);
    // Runs of characters of one font each, as hex strings, each followed by
    // what shows it: the show text with the font's number written where
    // show has its '#'.
    void font_runs(std::u32string_view text, std::string_view show);

    OutputWriter* figure_output() override { return &out_; }
    void repeat_figure(std::string_view bytes) override;

    OutputWriter& out_;
    PageSetup page_;
    int page_count_ = 0;
    std::size_t line_start_ = 0;  // the writer's position at the start of the line being written
    std::optional<PostScriptFontSet> font_set_;
};

// Prolog lines that re-encode Helvetica to ISO Latin-1, for documents whose
// texts need it (DocumentInfo::latin1_text); other documents keep the
// standard encoding and their bytes.
void write_latin1_helvetica(OutputWriter& out);

}  // namespace moonleaf
