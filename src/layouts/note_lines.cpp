#include "layouts/note_lines.h"

#include <algorithm>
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

constexpr std::u32string_view ellipsis = U"...";

// The cast keeps codes from 128 up from turning negative where char is signed; code 32 is entry 0
// and code 255 is entry 223.
int advance_of(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 32 ? 278 : helvetica_advances[code - 32];
}

// The ideographs, between any two of which a line of Chinese may break.
bool is_chinese(char32_t c) {
    return (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool is_blank(char32_t c) { return c == U' '; }

// Whether a line may end before text[i]: at a blank, or between two ideographs.
bool breaks_before(std::u32string_view text, std::size_t i) {
    return is_blank(text[i]) || is_blank(text[i - 1]) || (is_chinese(text[i - 1]) && is_chinese(text[i]));
}

std::u32string_view without_blanks_after(std::u32string_view text) {
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    return text;
}

using RunWidth = std::function<int(std::u32string_view)>;

// The length of the longest start of the text at most width wide. A
// width only grows along the text, so the search doubles the length until
// it is too wide and then halves the step: a note as long as its line in
// the file costs little more than the part of it that fits.
std::size_t fitting_length(std::u32string_view text, int width, const RunWidth& width_of) {
    std::size_t fits = 0;
    std::size_t step = 1;
    while (fits < text.size()) {
        const std::size_t length = std::min(text.size(), fits + step);
        if (width_of(text.substr(0, length)) > width) break;
        fits = length;
        step *= 2;
    }
    for (step /= 2; step > 0; step /= 2) {
        const std::size_t length = fits + step;
        if (length < text.size() && width_of(text.substr(0, length)) <= width) fits = length;
    }
    return fits;
}

// The text, or as much of it as fits the width followed by "...".
std::u32string cut_note_text(std::u32string_view text, int width, const RunWidth& width_of) {
    const std::size_t fits = fitting_length(text, width, width_of);
    if (fits == text.size()) return std::u32string(text);
    const std::size_t kept = fitting_length(text.substr(0, fits), width - width_of(ellipsis), width_of);
    return std::u32string(without_blanks_after(text.substr(0, kept))).append(ellipsis);
}

// Where each line of a wrapped text starts in it, and how long it is.
struct LineSpan {
    std::size_t start;
    std::size_t length;
};

// The first most lines of the text on lines at most width wide: the whole
// text when it fits one, else broken at blanks (which the breaks drop) and
// between two Chinese characters, a word wider than a line broken where it
// reaches the edge.
std::vector<LineSpan> line_spans(std::u32string_view text, int width, const RunWidth& width_of, std::size_t most) {
    std::vector<LineSpan> lines;
    std::size_t start = 0;
    while (start < text.size() && lines.size() < most) {
        const std::u32string_view rest = text.substr(start);
        const std::size_t fits = fitting_length(rest, width, width_of);
        if (fits == rest.size()) {
            lines.push_back({start, rest.size()});
            break;
        }
        // The longest start of the rest that ends at a break and fits
        // without the blanks before the break: past the fitting length, no
        // later break fits either.
        std::size_t end = 0;
        std::size_t inked = 0;  // the length of rest[0, i) without its blanks after
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (!is_blank(rest[i - 1])) inked = i;
            if (inked > fits) break;
            if (breaks_before(rest, i)) end = i;
        }
        // A word wider than the line: as many of its characters as fit, one at least.
        if (without_blanks_after(rest.substr(0, end)).empty()) end = std::max<std::size_t>(fits, 1);
        lines.push_back({start, without_blanks_after(rest.substr(0, end)).size()});
        start += end;
        while (start < text.size() && is_blank(text[start])) ++start;
    }
    return lines;
}

std::u32string count_text(std::size_t left_out) {
    std::u32string count = U"+";
    for (const char c : std::to_string(left_out)) count.push_back(static_cast<char32_t>(c));
    return count;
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

std::string latin1_of(std::u32string_view codes) {
    std::string bytes;
    bytes.reserve(codes.size());
    for (const char32_t c : codes) bytes.push_back(static_cast<char>(static_cast<unsigned char>(c)));
    return bytes;
}

std::vector<NoteLine> note_lines(std::span<const NoteCharacters> notes, const NoteRoom& room, const NoteWidth& width) {
    const std::size_t lines = room.lines > 1 ? static_cast<std::size_t>(room.lines) : 1;
    std::vector<NoteLine> result;
    auto width_in = [&width](bool from_font) {
        return [&width, from_font](std::u32string_view text) { return width(text, from_font); };
    };
    if (notes.size() > lines) {
        // Full: a line for each note shown, and the count of the rest.
        const std::size_t shown = lines - 1;
        for (std::size_t i = 0; i < shown; ++i)
            result.push_back({cut_note_text(notes[i].text, room.width, width_in(notes[i].from_font)), notes[i].from_font});
        result.push_back({count_text(notes.size() - shown), false});
        return result;
    }
    std::size_t spare = lines - notes.size();  // the lines no note needs for its first line
    for (const NoteCharacters& note : notes) {
        const auto width_of = width_in(note.from_font);
        const std::u32string_view text = note.text;
        // One line more than the note can have tells whether it must be cut.
        std::vector<LineSpan> spans = line_spans(text, room.width, width_of, spare + 2);
        if (spans.empty()) spans.push_back({0, text.size()});  // an empty note keeps its line
        const std::size_t given = std::min(spans.size(), spare + 1);
        spare -= given - 1;
        for (std::size_t i = 0; i + 1 < given; ++i)
            result.push_back({std::u32string(text.substr(spans[i].start, spans[i].length)), note.from_font});
        const LineSpan& last = spans[given - 1];
        // The note's last line holds the rest of it, cut to the line when the room ran out.
        result.push_back({given == spans.size() ? std::u32string(text.substr(last.start, last.length))
                                                : cut_note_text(text.substr(last.start), room.width, width_of),
                          note.from_font});
    }
    return result;
}

}  // namespace moonleaf
