/*
 * Appends one DeviceCall to a log for each drawing operation, then answers the tests' questions by
 * scanning that log. The overrides all go through record, which adds the origin in force, while
 * count, texts, pages and page_structure_faults work from the log alone and leave it as it was.
 * They can therefore be asked at any moment, even in the middle of a page. The free functions at
 * the end supply a default style and page, and filter recorded calls by their text.
 */
#include "support/recording_device.h"

#include <sstream>

#include "layouts/page_context.h"
#include "driver/run_settings.h"
#include "support/fake_platform.h"

namespace moonleaf::testing {

// The origin is copied at the moment of the call, so moving it later leaves earlier entries as
// they were. Coordinates are logged as passed in, not added to the origin.
void RecordingDevice::record(DeviceCall call) {
    call.origin_x = state().origin_x;
    call.origin_y = state().origin_y;
    log_.push_back(std::move(call));
}

void RecordingDevice::move_to(int x, int y) {
    set_current_point(x, y);
    record({.op = Op::move_to, .x = x, .y = y});
}
void RecordingDevice::fill_box(int x, int y, int w, int h) {
    record({.op = Op::fill_box, .x = x, .y = y, .w = w, .h = h});
}
void RecordingDevice::shade_box(int x, int y, int w, int h) {
    record({.op = Op::shade_box, .x = x, .y = y, .w = w, .h = h});
}
void RecordingDevice::show_glyphs(GlyphString glyphs, ChineseScript script) {
    record({.op = Op::show_glyphs, .glyphs = glyphs, .script = script});
}
// The ink is not logged, so tests cannot tell two inks apart here. The characters are copied
// because the view may refer to text that is gone when the log is read.
void RecordingDevice::draw_font_text(int x, int y, int size, Ink, std::u32string_view text) {
    record({.op = Op::font_text, .x = x, .y = y, .size = size, .characters = std::u32string(text)});
    set_current_point(x, y);
}

void RecordingDevice::draw_text(int x, int y, TextLook look, std::string_view text) {
    set_current_point(x, y);
    record({.op = Op::draw_text, .x = x, .y = y, .size = look.size, .weight = static_cast<int>(look.weight),
            .outline = look.outline ? 1 : 0, .text = std::string(text)});
}
void RecordingDevice::begin_document(const DocumentInfo&) { record({.op = Op::begin_document}); }
void RecordingDevice::end_document() { record({.op = Op::end_document}); }
void RecordingDevice::begin_page(Orientation orientation) {
    record({.op = Op::begin_page, .landscape = orientation == Orientation::landscape ? 1 : 0});
}
void RecordingDevice::end_page() { record({.op = Op::end_page}); }

void RecordingDevice::clear() { log_.clear(); }

int RecordingDevice::count(Op op) const {
    int n = 0;
    for (const DeviceCall& c : log_) n += c.op == op;
    return n;
}

std::vector<DeviceCall> RecordingDevice::texts() const {
    std::vector<DeviceCall> result;
    for (const DeviceCall& c : log_) {
        if (c.op == Op::draw_text) result.push_back(c);
    }
    return result;
}

// Calls outside a page, such as begin_document, are left out. The log begin, fill, end, begin,
// text gives two pages of one call each, the second with ended still false.
std::vector<RecordedPage> RecordingDevice::pages() const {
    std::vector<RecordedPage> result;
    bool open = false;
    for (const DeviceCall& c : log_) {
        if (c.op == Op::begin_page) {
            result.push_back({.landscape = c.landscape, .origin_x = c.origin_x, .origin_y = c.origin_y});
            open = true;
        } else if (c.op == Op::end_page) {
            // An end_page with no page open is passed over: back() on an empty result would be
            // undefined, and on a later one it would mark the wrong page.
            if (open) result.back().ended = true;
            open = false;
        } else if (open) {
            result.back().calls.push_back(c);
        }
    }
    return result;
}

// An empty string means the structure is sound. The numbers in the messages are positions in the
// log, counted from 0 since the last clear.
std::string RecordingDevice::page_structure_faults() const {
    std::ostringstream faults;
    bool open = false;
    for (std::size_t i = 0; i < log_.size(); ++i) {
        const Op op = log_[i].op;
        if (op == Op::begin_page) {
            // The page counts as open again after this fault, so one missing end_page is reported
            // once and not for the drawing that follows.
            if (open) faults << "call " << i << ": begin_page inside a page\n";
            open = true;
        } else if (op == Op::end_page) {
            if (!open) faults << "call " << i << ": end_page outside a page\n";
            open = false;
        } else if (op != Op::begin_document && op != Op::end_document && !open) {
            faults << "call " << i << ": drawing outside a page\n";
        }
    }
    if (open) faults << "last page not ended\n";
    return faults.str();
}

const RunStyle& starting_style() {
    static const RunStyle style;
    return style;
}

PageContext plain_page() { return {starting_style()}; }

std::vector<DeviceCall> texts_equal(const std::vector<DeviceCall>& calls, const std::string& text) {
    std::vector<DeviceCall> result;
    for (const DeviceCall& c : calls) {
        if (c.op == Op::draw_text && c.text == text) result.push_back(c);
    }
    return result;
}

}  // namespace moonleaf::testing
