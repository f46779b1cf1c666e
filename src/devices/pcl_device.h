#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/output_writer.h"
#include "devices/drawing_device.h"
#include "fonts/character_outline.h"

namespace moonleaf {

inline constexpr int pcl_left_offset = 75;
inline constexpr int pcl_glyph_advance = 26;

// The HP LaserJet device, writing through the run's writer. On landscape
// pages it draws the glyphs turned a quarter. Its cursor stands where the
// next glyph's raster hangs from: the current point is the lower-left corner
// of a glyph square, and the cursor goes to the raster's anchor on it.
class PclDevice final : public DrawingDevice {
public:
    // With a font, Chinese goes out as rasters of its characters rendered for
    // the size asked.
    PclDevice(OutputWriter& out, const PageSetup& page, const FontSource* font = nullptr);

    void move_to(int x, int y) override;
    void fill_box(int x, int y, int w, int h) override;
    void shade_box(int x, int y, int w, int h) override;
    void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) override;
    void show_red_glyphs(GlyphString glyphs) override;
    // The printer's Helvetica has no outlined form, so a look's outline is
    // ignored: every text is solid. A red text is printed with the colour
    // palette of a colour printer, which a monochrome one passes over.
    void draw_text(int x, int y, TextLook look, std::string_view text) override;
    void draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) override;
    void begin_document(const DocumentInfo& document) override;
    void end_document() override;
    void begin_page(Orientation orientation) override;
    void end_page() override;

    // Dots from the bottom of the page to the PCL vertical origin; set by begin_document.
    int page_top() const { return page_top_; }

private:
    int pcl_x(int x) const { return x + state().origin_x - left_offset_; }
    int pcl_y(int y) const { return page_top_ - page_.shift_y - (y + state().origin_y); }
    void position_cursor(int pcl_column, int pcl_row);
    void place_box(int x, int y, int w, int h);
    // The character's dots as one-dot-high rules, its top-left corner at (left, top).
    void fill_runs(const CharacterRaster& r, int left, int top);
    // The raster graphic of a character of the font in its square, kept for
    // the next time it is shown.
    const std::string& square_raster(char32_t character);
    // The font's character in a glyph's square, as one-bit rows.
    CharacterRaster square_of(char32_t character) const;
    // The raster graphic of a built-in glyph at the page's glyph size, made
    // the first time the glyph is shown and kept: a page shows the same few
    // glyphs many times.
    std::string_view glyph_raster(std::uint8_t glyph);

    OutputWriter* figure_output() override { return &out_; }

    OutputWriter& out_;
    PageSetup page_;
    int page_top_ = 0;
    // From the lower-left corner of a glyph square to its raster's anchor, in dots.
    int anchor_dx_;
    int anchor_dy_;
    // Dots from the sheet's left edge to x = 0 of the PCL page, less the pages' shift.
    int left_offset_;
    int glyph_advance_;
    std::unordered_map<char32_t, std::string> square_rasters_;
    std::vector<std::string> glyph_rasters_;  // by glyph number; empty until made
};

}  // namespace moonleaf
