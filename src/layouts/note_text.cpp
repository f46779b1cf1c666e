#include "layouts/note_text.h"

#include <algorithm>

#include "base/latin1_text.h"
#include "fonts/font_source.h"

namespace moonleaf {
namespace {

constexpr std::u32string_view ellipsis = U"...";

int font_width(const FontSource& font, std::u32string_view text, int size) {
    long thousandths = 0;
    for (const char32_t c : text) thousandths += font.advance(c);
    return static_cast<int>((thousandths * size + 999) / 1000);
}

// The characters, or as many as fit the width followed by "...".
std::u32string fit_font_text(const FontSource& font, std::u32string text, int width, int size) {
    if (font_width(font, text, size) <= width) return text;
    const int room = width - font_width(font, ellipsis, size);
    while (!text.empty() && font_width(font, text, size) > room) text.pop_back();
    while (!text.empty() && text.back() == U' ') text.pop_back();
    return text.append(ellipsis);
}

}  // namespace

const DayNote* note_of_line(std::span<const DayNote> notes, std::size_t line, std::size_t line_count) {
    const bool count_line = line_count < notes.size() && line + 1 == line_count;
    return !count_line && line < notes.size() ? &notes[line] : nullptr;
}

void draw_note_line(DrawingDevice& device, const PageContext& page, int x, int y, TextLook look, int width,
                    const std::string& line, const DayNote* note) {
    if (const FontSource* font = page.font; font != nullptr && note != nullptr) {
        std::u32string characters = characters_from_mixed(note->utf8_text, note_text_limit);
        if (std::any_of(characters.begin(), characters.end(), [](char32_t c) { return c > 0xFF; })) {
            const int size = look.size * 300 / 72;  // points to dots
            device.draw_font_text(x, y, size, look.ink, fit_font_text(*font, std::move(characters), width, size));
            return;
        }
    }
    device.draw_text(x, y, look, line);
}

}  // namespace moonleaf
