// A device that draws nothing and notes each character that the pages would
// draw from the font: run the pages through it first, and a device that
// defines the characters at the start of a document knows them all.
#pragma once

#include <string>

#include "devices/drawing_device.h"

namespace moonleaf {

class CharacterCollector final : public DrawingDevice {
public:
    void move_to(int x, int y) override { set_current_point(x, y); }
    void fill_box(int, int, int, int) override {}
    void shade_box(int, int, int, int) override {}
    void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) override;
    void draw_text(int x, int y, TextLook, std::string_view) override { set_current_point(x, y); }
    void draw_font_text(int x, int y, int, Ink, std::u32string_view text) override;
    void begin_document(const DocumentInfo&) override {}
    void end_document() override {}
    void begin_page(Orientation) override {}
    void end_page() override {}

    // The characters noted, each once, in code point order.
    std::u32string characters() const;

private:
    bool draws_figures() const override { return false; }
    std::u32string seen_;
};

}  // namespace moonleaf
