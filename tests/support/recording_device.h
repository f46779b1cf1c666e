// A drawing device for tests that draws nothing and records every operation
// with its arguments and the origin in force, so that layouts can be checked
// for positions, sizes and page structure without any printer language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "devices/drawing_device.h"
#include "layouts/page_context.h"
#include "style/run_style.h"

namespace moonleaf::testing {

enum class Op {
    move_to, fill_box, shade_box, show_glyphs, draw_text, font_text, begin_document, end_document, begin_page, end_page
};

struct DeviceCall {
    Op op;
    int x = 0, y = 0, w = 0, h = 0;  // w, h for boxes
    int size = 0, weight = 0, outline = 0;  // of a text: weight as FontWeight's value, outline 1 when outlined
    int landscape = 0;
    std::string text{};
    GlyphString glyphs = nullptr;  // the phrase passed to show_glyphs
    ChineseScript script = ChineseScript::simplified;  // and the script it was asked in
    std::u32string characters{};   // of a font text
    int origin_x = 0, origin_y = 0;
};

// The calls from one begin_page to its end_page.
struct RecordedPage {
    int landscape = 0;
    int origin_x = 0, origin_y = 0;  // in force at begin_page
    std::vector<DeviceCall> calls{};  // between begin_page and end_page
    bool ended = false;
};

class RecordingDevice final : public DrawingDevice {
public:
    void move_to(int x, int y) override;
    void fill_box(int x, int y, int w, int h) override;
    void shade_box(int x, int y, int w, int h) override;
    void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) override;
    void draw_text(int x, int y, TextLook look, std::string_view text) override;
    void draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) override;
    void begin_document(const DocumentInfo& document) override;
    void end_document() override;
    void begin_page(Orientation orientation) override;
    void end_page() override;

    const std::vector<DeviceCall>& calls() const { return log_; }
    void clear();
    int count(Op op) const;
    std::vector<DeviceCall> texts() const;  // the draw_text calls

    // The pages in order; drawing outside a page and pages begun twice or
    // never ended are reported by page_structure_faults.
    std::vector<RecordedPage> pages() const;
    std::string page_structure_faults() const;

private:
    void record(DeviceCall call);
    std::vector<DeviceCall> log_;
};

// The pages' style when no resource file or option changes it.
const RunStyle& starting_style();
// Pages in that style, drawn with the built-in glyphs.
PageContext plain_page();

// The draw_text calls of a page whose text is exactly text.
std::vector<DeviceCall> texts_equal(const std::vector<DeviceCall>& calls, const std::string& text);

}  // namespace moonleaf::testing
