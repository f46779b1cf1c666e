// The drawing operations through which every page is drawn, and the state a
// device keeps while it draws: the origin the layouts set, the current point
// and the selected font. Coordinates are dots (1/300 inch), y
// upwards, the origin added.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/output_writer.h"
#include "devices/drawing_state.h"
#include "devices/figure_cache.h"
#include "devices/page_setup.h"
#include "glyphs/chinese_script.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

class FontSource;

enum class Orientation { portrait, landscape };

// The ink of a text: black, or the customary red of Sundays and holidays.
enum class Ink { black, red };

// How a text looks: Helvetica of size points, of a weight, outlined where
// the device can, and in an ink.
struct TextLook {
    int size;
    FontWeight weight = FontWeight::regular;
    bool outline = false;
    Ink ink = Ink::black;
};

// A text size in points as dots of 1/300 inch, the unit of the page.
constexpr int points_to_dots(int points) { return points * 300 / 72; }

// What names a repeated drawing: a kind of the caller's and the numbers its
// operations depend on besides the state they are drawn from.
struct RepeatKey {
    int kind;
    std::array<int, 4> numbers{};
    friend bool operator==(const RepeatKey&, const RepeatKey&) = default;
};

// What the document is, for its title and prolog.
struct DocumentInfo {
    std::string subject;       // what it is a calendar of: "March 1993", "1993"
    bool latin1_text = false;  // its texts go beyond ASCII: they are ISO Latin-1 then
    bool colour = false;       // some of its texts are red
    std::int64_t created = 0;  // the run's time, seconds since 1970-01-01 00:00 UTC
    // For devices that define the characters at the document's start, each
    // once, in order: with a font every character the document draws from
    // it; without one at least each glyph it draws past the lunar calendar's,
    // which are always defined.
    std::u32string characters{};
};

class DrawingDevice {
public:
    virtual ~DrawingDevice() = default;

    // The current point: the lower-left corner of the next glyph's square.
    virtual void move_to(int x, int y) = 0;
    virtual void fill_box(int x, int y, int w, int h) = 0;   // solid black
    virtual void shade_box(int x, int y, int w, int h) = 0;  // light grey
    // From the current point, glyph after glyph to the right: each the
    // character it stands for in the script, drawn from the font; without a
    // font, the built-in bitmap (simplified) whatever the script.
    virtual void show_glyphs(GlyphString glyphs, ChineseScript script = ChineseScript::simplified) = 0;
    // The same in red, where the device has colour; black where it has none.
    virtual void show_red_glyphs(GlyphString glyphs) { show_glyphs(glyphs); }
    // The text with its baseline from (x, y), which becomes the current point.
    virtual void draw_text(int x, int y, TextLook look, std::string_view text) = 0;
    // Only with a font: the characters drawn from it with their baseline from
    // (x, y), size dots to the em, each advancing by its own width, in the
    // ink of the Latin text beside them.
    virtual void draw_font_text(int x, int y, int size, Ink ink, std::u32string_view text) = 0;
    virtual void begin_document(const DocumentInfo& document) = 0;
    virtual void end_document() = 0;
    virtual void begin_page(Orientation orientation) = 0;
    virtual void end_page() = 0;

    // Only stores its arguments, for the operations called after it.
    void set_origin(int x, int y);
    const DrawingState& state() const { return state_; }

    // A figure that every page of a kind draws alike, such as the ruled frame
    // of a desk page: thousands of boxes and labels that come out as the same
    // bytes each time from the same origin and font. The first
    // drawing goes through draw and its bytes are kept; a later one of the
    // same key from the same state repeats them. The operations of draw must
    // depend on nothing but the key and that state.
    template <typename Draw>
    void draw_figure(FigureKey key, Draw draw);

    // A drawing that many pages make alike but for a few numbers, such as
    // the grid of a small month (where its first day falls, how many days
    // it has): key names it, and with the state it is drawn from fixes
    // every operation of draw. A device that keeps what it wrote may write
    // the same again instead of drawing it; the others draw it each time.
    template <typename Draw>
    void draw_repeated(const RepeatKey& key, Draw draw) {
        if (repeat_drawing(key)) return;
        begin_repeated_drawing(key);
        draw();
        end_repeated_drawing(key);
    }

protected:
    // The font, if any, outlives the device.
    explicit DrawingDevice(const FontSource* font = nullptr) : font_(font) {}
    DrawingDevice(const DrawingDevice&) = delete;
    DrawingDevice& operator=(const DrawingDevice&) = delete;

    // The font Chinese is drawn from; none: the built-in bitmaps.
    const FontSource* font() const { return font_; }
    void set_current_point(int x, int y) {
        state_.current_x = x;
        state_.current_y = y;
    }
    // A printer keeps its font until told otherwise, and a font change costs
    // bytes (and on PostScript a findfont): a device selects one only when
    // this says the size or weight differ from the selected font, which it
    // then records.
    bool font_selection_changes(TextLook look) {
        if (look.size == state_.selected_font_size && look.weight == state_.selected_font_weight) return false;
        state_.selected_font_size = look.size;
        state_.selected_font_weight = look.weight;
        return true;
    }
    // What a new page selects: 12-point regular.
    void select_page_start_font();

    // Where a device's bytes go, for repeating figures; none for a device
    // that does not write bytes.
    virtual OutputWriter* figure_output() { return nullptr; }
    // Writes a figure's bytes again; a device that keeps track of its lines
    // sees them here.
    virtual void repeat_figure(std::string_view bytes) { figure_output()->literal(bytes); }
    // A device whose documents can name a drawing and call it again, as a PDF
    // form is: it keeps what draw does between begin_kept_figure and
    // end_kept_figure as the figure of that index, and draws it there and at
    // each call_kept_figure.
    virtual bool keeps_figures() const { return false; }
    virtual void begin_kept_figure(std::size_t /*index*/) {}
    virtual void end_kept_figure(std::size_t /*index*/) {}
    virtual void call_kept_figure(std::size_t /*index*/) {}
    // False for a device that only looks for Chinese, which no figure holds.
    virtual bool draws_figures() const { return true; }
    // A repeated drawing written again, its state after it taken up: false
    // where the device does not keep it, and draws it.
    virtual bool repeat_drawing(const RepeatKey& /*key*/) { return false; }
    virtual void begin_repeated_drawing(const RepeatKey& /*key*/) {}
    virtual void end_repeated_drawing(const RepeatKey& /*key*/) {}
    // For a device that repeats a drawing: the state it left.
    void restore_state(const DrawingState& state) { state_ = state; }

private:
    template <typename Draw>
    void draw_kept_figure(FigureKey key, Draw draw);

    DrawingState state_;
    FigureCache figures_;
    const FontSource* font_ = nullptr;
};

template <typename Draw>
void DrawingDevice::draw_kept_figure(FigureKey key, Draw draw) {
    if (const Figure* figure = figures_.find(key, state_)) {
        call_kept_figure(figures_.index_of(*figure));
        state_ = FigureCache::state_after(*figure, state_);
        return;
    }
    if (figures_.full()) {
        draw();
        return;
    }
    const DrawingState before = state_;
    begin_kept_figure(figures_.size());
    draw();
    end_kept_figure(figures_.size());
    figures_.keep({key, before, state_, {}});
}

template <typename Draw>
void DrawingDevice::draw_figure(FigureKey key, Draw draw) {
    if (!draws_figures()) return;
    if (keeps_figures()) {
        draw_kept_figure(key, draw);
        return;
    }
    OutputWriter* const out = figure_output();
    if (out == nullptr || out->failed()) {
        draw();
        return;
    }
    if (const Figure* figure = figures_.find(key, state_)) {
        repeat_figure(figure->bytes);
        state_ = FigureCache::state_after(*figure, state_);
        return;
    }
    const DrawingState before = state_;
    const std::size_t start = out->position();
    draw();
    // Bytes already handed over to the platform cannot be kept; the next
    // drawing tries again.
    if (const auto bytes = out->since(start)) figures_.keep({key, before, state_, std::string(*bytes)});
}

}  // namespace moonleaf
