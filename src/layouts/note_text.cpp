#include "layouts/note_text.h"

#include <algorithm>

#include "base/latin1_text.h"
#include "fonts/font_source.h"
#include "glyphs/traditional_text.h"

namespace moonleaf {

int font_text_width(const FontSource& font, std::u32string_view text, int size) {
    long thousandths = 0;
    for (const char32_t c : text) thousandths += font.advance(c);
    return static_cast<int>((thousandths * size + 999) / 1000);
}

namespace {

// A note as the page draws it: from the font when it has a character beyond
// Latin-1 (on traditional pages in traditional characters), else in the
// printers' Latin-1 (where a character beyond it prints as "?").
NoteCharacters characters_of(const DayNote& note, const FontSource* font, ChineseScript script) {
    if (font != nullptr) {
        std::u32string characters =
            characters_from_mixed(script == ChineseScript::traditional ? traditional_note(note.text) : note.text);
        if (std::any_of(characters.begin(), characters.end(), [](char32_t c) { return c > 0xFF; }))
            return {std::move(characters), true};
    }
    NoteCharacters latin1;
    for (const char c : latin1_from_utf8(note.text).text) latin1.text.push_back(static_cast<unsigned char>(c));
    return latin1;
}

}  // namespace

std::vector<NoteLine> lines_of_notes(std::span<const DayNote> notes, const NoteRoom& room, const FontSource* font,
                                     ChineseScript script) {
    if (notes.empty()) return {};  // most days: nothing to measure
    std::vector<NoteCharacters> characters;
    characters.reserve(notes.size());
    for (const DayNote& note : notes) characters.push_back(characters_of(note, font, script));
    const int dots = points_to_dots(room.font_size);
    return note_lines(characters, room, [&](std::u32string_view text, bool from_font) {
        return from_font ? font_text_width(*font, text, dots)
                         : helvetica_width(latin1_of(text), room.font_size);
    });
}

void draw_note_line(DrawingDevice& device, const PageContext& page, int x, int y, TextLook look,
                    const NoteLine& line) {
    if (line.from_font && page.font != nullptr) {
        device.draw_font_text(x, y, points_to_dots(look.size), look.ink, line.text);
    } else {
        device.draw_text(x, y, look, latin1_of(line.text));
    }
}

}  // namespace moonleaf
