/*
 * Turns a day's notes into strings that fit a cell or panel, measuring text with a fixed table of
 * widths instead of asking a drawing device. note_lines decides how many notes get a line and has
 * fit_note_text shorten each of them, while helvetica_width does the measuring. Nothing is kept
 * between calls.
 */
#include "layouts/note_lines.h"

#include <array>
#include <cstddef>

namespace moonleaf {
namespace {

// Advance widths of Helvetica in thousandths of its size, for the Latin-1
// codes 32 to 255; the codes below 32 never reach a note.
constexpr std::array<short, 224> helvetica_advances = {
    // 32 to 127
    278, 278, 355, 556, 556, 889, 667, 191, 333, 333, 389, 584, 278, 333, 278, 278,  //
    556, 556, 556, 556, 556, 556, 556, 556, 556, 556, 278, 278, 584, 584, 584, 556,  //
    1015, 667, 667, 722, 722, 667, 611, 778, 722, 278, 500, 667, 556, 833, 722, 778,  //
    667, 778, 722, 667, 611, 722, 667, 944, 667, 667, 611, 278, 278, 278, 469, 556,  //
    333, 556, 556, 500, 556, 556, 278, 556, 556, 222, 222, 500, 222, 833, 556, 556,  //
    556, 556, 333, 500, 278, 556, 500, 722, 500, 500, 500, 334, 260, 334, 584, 278,  //
    // 128 to 159: the C1 controls, which notes carry as blanks
    278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278,  //
    278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278, 278,  //
    // 160 to 255
    278, 333, 556, 556, 556, 556, 260, 556, 333, 737, 370, 556, 584, 333, 737, 333,  //
    400, 584, 333, 333, 333, 556, 537, 278, 333, 333, 365, 556, 834, 834, 834, 611,  //
    667, 667, 667, 667, 667, 667, 1000, 722, 667, 667, 667, 667, 278, 278, 278, 278,  //
    722, 722, 778, 778, 778, 778, 778, 584, 778, 722, 722, 722, 722, 667, 667, 611,  //
    556, 556, 556, 556, 556, 556, 889, 500, 556, 556, 556, 556, 278, 278, 278, 278,  //
    556, 556, 556, 556, 556, 556, 556, 584, 611, 556, 556, 556, 556, 500, 556, 500,  //
};

constexpr std::string_view ellipsis = "...";

// The cast keeps codes from 128 up from turning negative where char is signed; code 32 is entry 0
// and code 255 is entry 223.
int advance_of(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 ? 278 : helvetica_advances[code - 32];
}

}  // namespace

// The sum stays in thousandths and is rounded once, so the error does not grow with the length:
// "A" at 10 points is 667 * 10 * 300 / 72000 = 27.8, which gives 28 dots.
int helvetica_width(std::string_view latin1, int font_size) {
    long thousandths = 0;
    for (const char c : latin1) thousandths += advance_of(c);
    // Points of 1/72 inch to dots of 1/300 inch, rounded up.
    return static_cast<int>((thousandths * font_size * 300 + 72000 - 1) / 72000);
}

std::string fit_note_text(std::string_view latin1, int width, int font_size) {
    if (helvetica_width(latin1, font_size) <= width) return std::string(latin1);
    std::string_view kept = latin1;
    // Text and dots are each rounded up, so their sum is never less than the width of the joined
    // string. If no character fits beside the dots, the result is the dots alone.
    while (!kept.empty() && helvetica_width(kept, font_size) + helvetica_width(ellipsis, font_size) > width)
        kept.remove_suffix(1);
    while (kept.ends_with(' ')) kept.remove_suffix(1);
    return std::string(kept) + std::string(ellipsis);
}

std::vector<std::string> note_lines(std::span<const DayNote> notes, const NoteRoom& room) {
    // Raising the count to 1 keeps lines - 1 from wrapping below zero. With 5 notes in 3 lines, 2
    // are shown and the last line reads "+3"; with 2 notes in 1 line, "+2" stands alone.
    const std::size_t lines = room.lines > 1 ? static_cast<std::size_t>(room.lines) : 1;
    const bool all_fit = notes.size() <= lines;
    const std::size_t shown = all_fit ? notes.size() : lines - 1;
    std::vector<std::string> result;
    result.reserve(shown + 1);
    for (std::size_t i = 0; i < shown; ++i) result.push_back(fit_note_text(notes[i].text, room.width, room.font_size));
    if (!all_fit) {
        // Appended, not concatenated: g++ 12 warns wrongly about "+" + a temporary.
        std::string count = "+";
        count.append(std::to_string(notes.size() - shown));
        result.push_back(std::move(count));
    }
    return result;
}

}  // namespace moonleaf
