#include "support/recording_device.h"

#include "support/fake_platform.h"

#include <sstream>

#include "base/run_settings.h"
#include "calendar/day_notes.h"

namespace moonleaf::testing {
namespace {

std::vector<DeviceCall> log;

void record(DeviceCall call) {
    call.origin_x = drawing.origin_x;
    call.origin_y = drawing.origin_y;
    log.push_back(std::move(call));
}

void rec_move_to(int x, int y) { record({.op = Op::move_to, .x = x, .y = y}); }
void rec_fill_box(int x, int y, int w, int h) { record({.op = Op::fill_box, .x = x, .y = y, .w = w, .h = h}); }
void rec_shade_box(int x, int y, int w, int h) { record({.op = Op::shade_box, .x = x, .y = y, .w = w, .h = h}); }
void rec_show_glyphs(GlyphString glyphs) { record({.op = Op::show_glyphs, .glyphs = glyphs}); }
void rec_draw_text(int x, int y, int size, int weight, int outline, const char* text) {
    record({.op = Op::draw_text, .x = x, .y = y, .size = size, .weight = weight, .outline = outline,
            .text = text != nullptr ? text : "(null)"});
}
void rec_begin_document() { record({.op = Op::begin_document}); }
void rec_end_document() { record({.op = Op::end_document}); }
void rec_begin_page(Orientation orientation) {
    record({.op = Op::begin_page, .landscape = orientation == Orientation::landscape ? 1 : 0});
}
void rec_end_page() { record({.op = Op::end_page}); }

}  // namespace

RecordingDevice::RecordingDevice() : saved_(device) {
    log.clear();
    device = DrawingDevice{rec_move_to,        rec_fill_box,     rec_shade_box,  rec_show_glyphs, rec_draw_text,
                           rec_begin_document, rec_end_document, rec_begin_page, rec_end_page};
}

RecordingDevice::~RecordingDevice() {
    device = saved_;
    log.clear();
}

const std::vector<DeviceCall>& RecordingDevice::calls() const { return log; }

void RecordingDevice::clear() { log.clear(); }

int RecordingDevice::count(Op op) const {
    int n = 0;
    for (const DeviceCall& c : log) n += c.op == op;
    return n;
}

std::vector<DeviceCall> RecordingDevice::texts() const {
    std::vector<DeviceCall> result;
    for (const DeviceCall& c : log) {
        if (c.op == Op::draw_text) result.push_back(c);
    }
    return result;
}

std::vector<RecordedPage> RecordingDevice::pages() const {
    std::vector<RecordedPage> result;
    bool open = false;
    for (const DeviceCall& c : log) {
        if (c.op == Op::begin_page) {
            result.push_back({.landscape = c.landscape, .origin_x = c.origin_x, .origin_y = c.origin_y});
            open = true;
        } else if (c.op == Op::end_page) {
            if (open) result.back().ended = true;
            open = false;
        } else if (open) {
            result.back().calls.push_back(c);
        }
    }
    return result;
}

std::string RecordingDevice::page_structure_faults() const {
    std::ostringstream faults;
    bool open = false;
    for (std::size_t i = 0; i < log.size(); ++i) {
        const Op op = log[i].op;
        if (op == Op::begin_page) {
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

void reset_layout_state() {
    const DrawingDevice installed = device;  // a recorder may be in place already
    reset_program_state();
    device = installed;
    settings.output_mode = OutputMode::postscript;
}

std::vector<DeviceCall> texts_equal(const std::vector<DeviceCall>& calls, const std::string& text) {
    std::vector<DeviceCall> result;
    for (const DeviceCall& c : calls) {
        if (c.op == Op::draw_text && c.text == text) result.push_back(c);
    }
    return result;
}

}  // namespace moonleaf::testing
