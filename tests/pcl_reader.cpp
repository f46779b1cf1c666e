/*
 * Walks a PCL byte stream once and turns it into pages of recorded texts, boxes and rasters, with
 * a dot bitmap of each page when painting is asked for. The loop in Reader::read sends printable
 * bytes to print_text_byte and escapes to read_sequence, which finds the sequence in
 * sequence_forms and hands its command to obey. Cursor, font, palette and box size are kept
 * between commands with flags that tell whether they are known, and drawing is refused while
 * something it needs is not. ESC E resets that state and opens a page, so it must come before
 * anything else. The first error is stored in the document and ends the loop.
 */
#include "pcl_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace moonleaf::testing {

namespace {

constexpr char escape = 0x1b;
constexpr int left_margin = 75;
// Added to Y both in Reader::paint and in PclPage::dot; the two must agree, or tests would look at
// other dots than the ones painted.
constexpr int top_margin = 150;

// The sheets of the page-size command as an HP LaserJet has them, written
// here from the printer's tables and not taken from the device: the sheet in
// dots, and the left edge of the logical page from the sheet's edge in
// portrait and in landscape.
struct PclSheet {
    // The number in ESC &l#A. It is 0 in the sheet begin_page makes up from the options.
    int code;
    // Width is the short side, as on a portrait page; paint swaps it with length for landscape.
    int width;
    int length;
    int portrait_offset;
    int landscape_offset;
};
constexpr PclSheet pcl_sheets[] = {
    {2, 2550, 3300, 75, 60},   // Letter
    {3, 2550, 4200, 75, 60},   // Legal
    {26, 2480, 3508, 71, 59},  // A4
    {27, 3508, 4961, 71, 59},  // A3
};
// Allows a row of 8000 pixels, more than the 4961 dots of the longest side in the table above.
constexpr int most_raster_row_bytes = 1000;
// Counts the bytes after ESC, the final one included; it keeps a stray ESC from swallowing the
// stream in search of its end.
constexpr std::size_t longest_sequence = 32;

// What a matched sequence asks for. Numbers written as %d stay in Reader::values_; where the
// digits are part of the form, as in *r1U and *r3U, each form has a command of its own.
enum class Command {
    reset,
    page_size,
    landscape,
    eject,
    raster_resolution,
    symbol_set,
    latin1_symbol_set,
    page_font,
    font,
    cursor_x,
    cursor_y,
    box_width,
    box_height,
    solid_fill,
    shading,
    shaded_fill,
    raster_start,
    raster_row,
    raster_end,
    black_and_white_palette,
    rgb_palette,
    foreground_1,
};

// One line of the table below: matches compares form with the body character by character, final
// letter included, and obey acts on command.
struct SequenceForm {
    const char* form;  // the bytes after ESC; %d stands for a decimal integer
    Command command;
};

// Every sequence the LaserJet device writes; anything else is a fault.
constexpr std::array<SequenceForm, 22> sequence_forms{{
    {"E", Command::reset},
    {"&l%dA", Command::page_size},
    {"&l1O", Command::landscape},
    {"&l1H", Command::eject},
    {"*t300R", Command::raster_resolution},
    {"(0U", Command::symbol_set},
    {"(0N", Command::latin1_symbol_set},
    {"(s1p10h12v0b4T", Command::page_font},
    {"(s%dv%db4T", Command::font},
    {"*p%dX", Command::cursor_x},
    {"*p%dY", Command::cursor_y},
    {"*c%dA", Command::box_width},
    {"*c%dB", Command::box_height},
    {"*c0P", Command::solid_fill},
    {"*c10G", Command::shading},
    {"*c2P", Command::shaded_fill},
    {"*r1A", Command::raster_start},
    {"*b%dW", Command::raster_row},
    {"*rB", Command::raster_end},
    {"*r1U", Command::black_and_white_palette},
    {"*r3U", Command::rgb_palette},
    {"*v1S", Command::foreground_1},
}};

// Matches the body of a sequence against a form, collecting the %d values
// and whether each had a sign.
bool matches(std::string_view body, const char* form, std::vector<int>& values, std::vector<bool>& signs) {
    // The same vectors serve one form after another. The body *p10Y against *p%dX collects 10 and
    // fails only at the Y, so that 10 must go before the next form is tried.
    values.clear();
    signs.clear();
    std::size_t at = 0;
    for (const char* f = form; *f != '\0'; ++f) {
        if (f[0] == '%' && f[1] == 'd') {
            // Steps onto the d; the loop's own increment then passes it.
            ++f;
            bool negative = false;
            const bool sign = at < body.size() && (body[at] == '-' || body[at] == '+');
            if (sign) {
                negative = body[at] == '-';
                ++at;
            }
            // Kept apart from the value, because +5 and 5 give the same number but the first is a
            // move and the second a position.
            signs.push_back(sign);
            const std::size_t digits_start = at;
            long value = 0;
            // Nine digits at most, so the value stays within 999999999 and fits an int. A tenth
            // digit is left over and fails against the letter that follows %d in the form.
            while (at < body.size() && body[at] >= '0' && body[at] <= '9' && at - digits_start < 9) {
                value = value * 10 + (body[at] - '0');
                ++at;
            }
            // A number needs a digit: *pX and *p-X do not match.
            if (at == digits_start) return false;
            values.push_back(static_cast<int>(negative ? -value : value));
        } else {
            if (at >= body.size() || body[at] != *f) return false;
            ++at;
        }
    }
    return at == body.size();
}

// Good for one stream, since read moves the document out at its end. The bytes are held as a view
// and must outlive the reader.
class Reader {
public:
    Reader(std::string_view bytes, const PclReadOptions& options) : bytes_(bytes), options_(options) {}

    PclDocument read() {
        while (at_ < bytes_.size() && document_.ok()) {
            // Taken as unsigned, since where char is signed a Latin-1 byte such as 0xe9 would be
            // negative and fail the range tests below.
            const auto byte = static_cast<unsigned char>(bytes_[at_]);
            if (byte == escape) {
                // Any sequence ends the run of letters, so the next letter starts a new PclText.
                // As a run leaves X unknown, that letter also needs an absolute X position first.
                text_open_ = false;
                read_sequence();
            } else if ((byte >= 0x20 && byte < 0x7f) || byte >= 0x80) {
                print_text_byte(static_cast<char>(byte));
                ++at_;
            } else {
                char message[48];
                std::snprintf(message, sizeof message, "control byte 0x%02x", byte);
                fail(message, at_);
            }
        }
        // A page without its eject is accepted at the end of the stream; a raster without its end
        // is not.
        if (document_.ok() && raster_open_) fail("the stream ends inside a raster graphic", bytes_.size());
        return std::move(document_);
    }

private:
    // Keeps the first error and ignores later ones. It returns normally, so callers leave with
    // "return fail(...)" and the loop in read stops on ok().
    void fail(const std::string& message, std::size_t offset) {
        if (!document_.ok()) return;
        document_.error = message + " at byte " + std::to_string(offset);
        document_.error_offset = offset;
    }

    // Needs at least one page, as back() on an empty vector is undefined; obey and print_text_byte
    // check page_open() before anything gets here.
    PclPage& page() { return document_.pages.back(); }
    // False before the first ESC E and again after an eject, so each page after an eject needs its
    // own reset.
    bool page_open() const { return !document_.pages.empty() && !document_.pages.back().ejected; }

    void read_sequence() {
        const std::size_t start = at_;
        std::size_t end = start + 1;
        // A sequence runs to its first upper-case letter (PCL's final byte).
        while (true) {
            if (end >= bytes_.size()) return fail("unfinished escape sequence", start);
            const auto c = static_cast<unsigned char>(bytes_[end]);
            if (c < 0x21 || c > 0x7e || end - start > longest_sequence) return fail("malformed escape sequence", start);
            // Lower-case letters do not end a sequence. The combined *p10x20Y is therefore read as
            // one body up to the Y and fits no form.
            if (c >= '@' && c <= '^') break;
            ++end;
        }
        // The count takes in the final byte: for ESC E at offset 0, end is 1 and the body is the
        // one byte E.
        const std::string_view body = bytes_.substr(start + 1, end - start);
        // Moved on before the command is obeyed, because raster_row finds its data at at_.
        at_ = end + 1;
        // No body fits two of the forms, so their order does not matter. The values of the form
        // that matched are the ones obey sees.
        for (const SequenceForm& form : sequence_forms) {
            if (matches(body, form.form, values_, signs_)) return obey(form.command, body, start);
        }
        fail("unexpected sequence ESC " + std::string(body), start);
    }

    void obey(Command command, std::string_view body, std::size_t start) {
        const std::string name = "ESC " + std::string(body);
        // Comes before the page check because a reset is the one command allowed with no page
        // open.
        if (command == Command::reset) {
            if (raster_open_) return fail("printer reset inside a raster graphic", start);
            begin_page();
            return;
        }
        if (!page_open()) return fail(name + " outside a page", start);
        // With only rows and the end let through, cursor, orientation and palette cannot change
        // between the rows of a raster.
        if (raster_open_ && command != Command::raster_row && command != Command::raster_end)
            return fail(name + " inside a raster graphic", start);
        switch (command) {
            // Already dealt with above; named here so that the switch covers each Command.
            case Command::reset: break;
            case Command::page_size: {
                // The first dot painted fixes the bitmap's size from sheet and orientation, so
                // both must be settled before drawing. Among themselves the sheet comes first.
                if (page_drawn_ || page().landscape) return fail("page size after the orientation or drawing", start);
                const PclSheet* sheet = nullptr;
                for (const PclSheet& s : pcl_sheets)
                    if (s.code == values_[0]) sheet = &s;
                if (sheet == nullptr) return fail("unknown page size " + name, start);
                page().paper_code = sheet->code;
                sheet_ = *sheet;
                break;
            }
            case Command::landscape:
                if (page_drawn_) return fail("orientation changed after drawing", start);
                page().landscape = true;
                break;
            case Command::eject: page().ejected = true; break;
            // 300 is the one resolution with a form, so *t75R fails in the table and 75 is seen
            // here only as the state after a reset.
            case Command::raster_resolution: raster_resolution_ = 300; break;
            case Command::symbol_set: latin1_ = false; break;
            case Command::latin1_symbol_set: latin1_ = true; break;
            // Size and weight stand in the form itself as 12v and 0b. This font is not counted in
            // font_selections.
            case Command::page_font: set_font(12, 0); break;
            case Command::font:
                if (values_[0] <= 0 || (values_[1] != 0 && values_[1] != 3)) return fail("unexpected font " + name, start);
                set_font(values_[0], values_[1]);
                ++page().font_selections;
                break;
            // A signed number moves the cursor from where it is, as a printer
            // does; from a place not known here, it stays unknown.
            case Command::cursor_x:
                if (signs_[0]) {
                    // Added even when X is unknown; x_known_ stays false then, and the next
                    // drawing is refused.
                    cursor_x_ += values_[0];
                } else {
                    cursor_x_ = values_[0];
                    x_known_ = true;
                }
                break;
            case Command::cursor_y:
                if (signs_[0]) {
                    // After ESC *p50Y, ESC *p-20Y gives 50 - 20 = 30.
                    cursor_y_ += values_[0];
                } else {
                    cursor_y_ = values_[0];
                    y_known_ = true;
                }
                break;
            case Command::box_width:
                box_width_ = values_[0];
                width_known_ = true;
                break;
            case Command::box_height:
                box_height_ = values_[0];
                height_known_ = true;
                break;
            case Command::shading: shading_known_ = true; break;
            case Command::solid_fill:
            case Command::shaded_fill: fill_box(command == Command::shaded_fill, start); break;
            case Command::raster_start:
                if (!cursor_known()) return fail("raster graphic at an unknown position", start);
                if (!in_black()) return fail("raster graphic in colour", start);
                if (raster_resolution_ != 300) return fail("raster graphic at 75 dpi", start);
                raster_open_ = true;
                page_drawn_ = true;
                // The rows come with the raster_row commands that follow; the position is fixed
                // here for all of them.
                page().rasters.push_back({cursor_x_, cursor_y_, {}});
                break;
            case Command::raster_row: raster_row(start); break;
            // A new palette leaves the foreground to be chosen; index 1 is
            // black in the printer's own palette and red in the simple
            // palette of red, green and blue.
            case Command::black_and_white_palette:
            case Command::rgb_palette:
                rgb_palette_ = command == Command::rgb_palette;
                foreground_known_ = false;
                break;
            case Command::foreground_1: foreground_known_ = true; break;
            case Command::raster_end:
                // The check above the switch lets a raster end through whether or not a raster is
                // open, so it is tested here.
                if (!raster_open_) return fail("raster end without a start", start);
                raster_open_ = false;
                // The device places the cursor itself after every glyph.
                x_known_ = y_known_ = false;
                break;
        }
    }

    // Puts back the state after a printer reset. Old numbers for cursor, font and box may remain,
    // but their flags are cleared, so they are not drawn with. raster_open_ needs no clearing, as
    // obey refuses a reset inside a raster.
    void begin_page() {
        document_.pages.emplace_back();
        rgb_palette_ = false;
        foreground_known_ = true;
        // Holds until a page size command replaces it: the options' sheet, with the same left edge
        // in both orientations.
        sheet_ = {0, options_.paper_width, options_.paper_length, left_margin, left_margin};
        x_known_ = y_known_ = false;
        font_known_ = false;
        latin1_ = false;
        raster_resolution_ = 75;
        width_known_ = height_known_ = shading_known_ = false;
        page_drawn_ = false;
    }

    void set_font(int size, int weight) {
        font_size_ = size;
        font_weight_ = weight;
        font_known_ = true;
    }

    bool cursor_known() const { return x_known_ && y_known_; }
    // Each palette command clears foreground_known_, so even after *r1U this is false until *v1S.
    bool in_black() const { return !rgb_palette_ && foreground_known_; }

    void fill_box(bool shaded, std::size_t start) {
        if (!cursor_known()) return fail("rectangle at an unknown position", start);
        if (!width_known_ || !height_known_) return fail("rectangle without a size", start);
        if (shaded && !shading_known_) return fail("shaded rectangle without a shading", start);
        // Red is allowed for a solid box only, and either kind needs a chosen foreground.
        if (!foreground_known_ || (shaded && rgb_palette_)) return fail("rectangle in colour", start);
        page_drawn_ = true;
        page().boxes.push_back({cursor_x_, cursor_y_, box_width_, box_height_, shaded, rgb_palette_});
        const PclDot value = shaded ? PclDot::shaded : PclDot::black;
        // The cursor is left at the box's corner, so another box can be filled over it without a
        // move. A zero width or height paints nothing, though the box is recorded.
        for (int row = 0; row < box_height_; ++row)
            for (int column = 0; column < box_width_; ++column) paint(cursor_x_ + column, cursor_y_ + row, value);
    }

    // Takes the row's data by its count from at_, just past the W, so a byte 0x1b among the data
    // starts no sequence.
    void raster_row(std::size_t start) {
        if (!raster_open_) return fail("raster row outside a raster graphic", start);
        const int row_bytes = values_[0];
        // Zero must not get through, since row_count() divides by row_bytes.
        if (row_bytes <= 0 || row_bytes > most_raster_row_bytes) return fail("unexpected raster row width", start);
        if (at_ + static_cast<std::size_t>(row_bytes) > bytes_.size()) return fail("raster row cut short", start);
        PclRaster& raster = page().rasters.back();
        // The first row sets the width that each later row must have.
        if (raster.rows.empty()) raster.row_bytes = row_bytes;
        if (row_bytes != raster.row_bytes) return fail("raster rows of different widths", start);
        // Counted before the new bytes go in, so it is the index of this row.
        const int r = raster.row_count();
        for (int b = 0; b < row_bytes; ++b) raster.rows.push_back(static_cast<std::uint8_t>(bytes_[at_ + b]));
        at_ += static_cast<std::size_t>(row_bytes);
        for (int k = 0; k < row_bytes * 8; ++k) {
            if (!raster_pixel(raster, r, k)) continue;
            // From a cursor at (100, 200), pixel 23 of row 1 lands at (123, 201) in portrait and
            // at (99, 223) in landscape.
            if (page().landscape)
                paint(raster.x - r, raster.y + k, PclDot::black);
            else
                paint(raster.x + k, raster.y + r, PclDot::black);
        }
    }

    void print_text_byte(char byte) {
        if (raster_open_) return fail("text inside a raster graphic", at_);
        if (!page_open()) return fail("text outside a page", at_);
        // Checked for the first letter of a run only; the run itself makes X unknown, so its
        // second letter would fail the same test.
        if (!text_open_) {
            if (!cursor_known()) return fail("text at an unknown position", at_);
            if (!font_known_) return fail("text before a font is selected", at_);
            if (!foreground_known_) return fail("text in a palette without a foreground colour", at_);
            // Texts are recorded with the state at their first byte; no dots are painted for them.
            page().texts.push_back({cursor_x_, cursor_y_, font_size_, font_weight_, {}, latin1_, rgb_palette_});
            text_open_ = true;
            page_drawn_ = true;
            // The printer moves on by the width of the letters, which is not known here.
            x_known_ = false;
        }
        page().texts.back().text.push_back(byte);
    }

    void paint(int x, int y, PclDot value) {
        if (!options_.paint) return;
        PclPage& p = page();
        // The bitmap is made at the first dot, when sheet and orientation can no longer change.
        // The default sheet takes 2475 x 3507 entries.
        if (p.dots.empty()) {
            p.width = p.landscape ? sheet_.length : sheet_.width;
            p.height = p.landscape ? sheet_.width : sheet_.length;
            p.left_offset = p.landscape ? sheet_.landscape_offset : sheet_.portrait_offset;
            p.dots.assign(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height), PclDot::blank);
        }
        const int column = x + p.left_offset;
        const int row = y + top_margin;
        // Tested before indexing, since signed moves can lead off the sheet; such dots are
        // counted, not treated as an error.
        if (column < 0 || column >= p.width || row < 0 || row >= p.height) {
            ++p.off_page_dots;
            return;
        }
        PclDot& dot = p.dots[static_cast<std::size_t>(row) * static_cast<std::size_t>(p.width) + static_cast<std::size_t>(column)];
        // Relies on the order blank, shaded, black in PclDot: black over shading stays black
        // whichever was painted first.
        dot = std::max(dot, value);
    }

    std::string_view bytes_;
    PclReadOptions options_;
    PclDocument document_;
    PclSheet sheet_{};  // the sheet of the page being read
    // Offset of the next byte to read.
    std::size_t at_ = 0;
    std::vector<int> values_;
    std::vector<bool> signs_;

    int cursor_x_ = 0, cursor_y_ = 0;
    bool x_known_ = false, y_known_ = false;
    int font_size_ = 0, font_weight_ = 0;
    bool font_known_ = false;
    bool latin1_ = false;
    int raster_resolution_ = 75;
    bool raster_open_ = false;
    int box_width_ = 0, box_height_ = 0;
    bool width_known_ = false, height_known_ = false, shading_known_ = false;
    // Set by texts too, which leave the dots empty, so an empty bitmap does not mean that nothing
    // was drawn.
    bool page_drawn_ = false;
    bool text_open_ = false;
    bool rgb_palette_ = false;
    bool foreground_known_ = true;
};

}  // namespace

PclDot PclPage::dot(int x, int y) const {
    const int column = x + left_offset;
    const int row = y + top_margin;
    // Width and height are 0 until something is painted, so there is no index to compute then.
    if (dots.empty() || column < 0 || column >= width || row < 0 || row >= height) return PclDot::blank;
    return dots[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(column)];
}

bool raster_pixel(const PclRaster& raster, int r, int k) {
    if (r < 0 || r >= raster.row_count() || k < 0 || k >= raster.row_bytes * 8) return false;
    // With 3 bytes a row, pixel 23 of row 1 is in byte 1 * 3 + 23 / 8 = 5, at bit 7 - 23 % 8 = 0:
    // the highest bit is the leftmost pixel.
    const std::uint8_t byte = raster.rows[static_cast<std::size_t>(r * raster.row_bytes + k / 8)];
    return (byte >> (7 - k % 8)) & 1;
}

PclDocument read_pcl(std::string_view bytes, const PclReadOptions& options) {
    return Reader(bytes, options).read();
}

}  // namespace moonleaf::testing
