/*
 * Gives characters codes as the pages ask for them, and at the end turns the collected list into
 * Type 3 fonts. A character's index in characters_ fixes both its font and its code, so the list
 * only grows and its order must not change. Write runs after the last code_of, since a character
 * added later would have a code but no glyph. It sends the glyph procedures and the map through
 * the file's stream queue, then writes the font object that names them.
 */
#include "devices/pdf_outline_fonts.h"

#include <algorithm>
#include <utility>

#include "base/text_buffer.h"
#include "fonts/outline_glyphs.h"

namespace moonleaf {
namespace {

// The glyph's procedure: its width and box, then its contours filled.
void write_glyph_procedure(TextBuffer& body, const CharacterOutline& outline) {
    // The second number is the vertical advance, zero for a horizontal line. With d1 the glyph
    // sets no colour of its own and takes the fill colour in force where it is shown.
    body.number(outline.advance).literal(" 0");
    for (const int edge : outline.box) body.character(' ').number(edge);
    body.literal(" d1\n");
    // Indexed by the step's kind, so the order must match the values of OutlineStep::Kind.
    constexpr std::string_view operators[] = {" m\n", " l\n", " c\n"};
    for (const OutlineStep& step : outline.steps) {
        // A curve has two control points and an end point; the other steps have one point.
        const int count = step.kind == OutlineStep::Kind::curve ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            if (i != 0) body.character(' ');
            body.number(step.points[i].x).character(' ').number(step.points[i].y);
        }
        body.literal(operators[static_cast<int>(step.kind)]);
    }
    // Filling closes open contours, so no closing operator is written. A character without
    // contours keeps just its width and box.
    if (!outline.steps.empty()) body.literal("f\n");
}

}  // namespace

PdfOutlineFonts::Code PdfOutlineFonts::code_of(char32_t character) {
    // The size before the push is the new character's index; a known character keeps its old one.
    // The 300th character has index 299, which gives font 1, code 43.
    auto [at, added] = index_.try_emplace(character, static_cast<int>(characters_.size()));
    if (added) characters_.push_back(character);
    return {at->second / font_size, static_cast<std::uint8_t>(at->second % font_size)};
}

std::string PdfOutlineFonts::write(PdfFile& file) const {
    TextBuffer entries;
    for (std::size_t first = 0; first < characters_.size(); first += font_size) {
        // 300 characters make one font of 256 and one of 44.
        const std::size_t count = std::min<std::size_t>(font_size, characters_.size() - first);
        TextBuffer procedures, differences, widths, body;
        // Differences starts at code 0 and the names follow without gaps, so they must be added in
        // code order, as must the widths.
        differences.literal("0 ");
        std::vector<std::pair<int, char32_t>> unicode;
        const OutlineSet set = outlines_of(font_, std::u32string_view(characters_.data() + first, count));
        const int* box = set.box;
        for (std::size_t i = 0; i < count; ++i) {
            const char32_t character = characters_[first + i];
            const CharacterOutline& outline = set.outlines[i];
            // Reserved first, because the stream may be written later while the font's dictionary
            // already needs its number.
            const int procedure = file.reserve();
            body.clear();
            write_glyph_procedure(body, outline);
            file.compressed_stream(procedure, "", body.view());
            // Eight entries a line keep the lines short.
            const char separator = i % 8 == 7 ? '\n' : ' ';
            // The same name stands in both lists: the encoding leads from code to name, CharProcs
            // from name to procedure.
            const std::string name = glyph_name(character);
            procedures.character('/').literal(name).character(' ').number(procedure).literal(" 0 R").character(separator);
            differences.character('/').literal(name).character(separator);
            widths.number(outline.advance).character(separator);
            unicode.emplace_back(static_cast<int>(i), character);
        }
        const int to_unicode = file.reserve();
        file.compressed_stream(to_unicode, "", to_unicode_cmap(unicode));
        const int font = file.reserve();
        // This waits until the queued procedures and the map are written, so no stream can land
        // inside the font's dictionary.
        OutputWriter& out = file.begin_object(font);
        out.literal("<</Type/Font/Subtype/Type3/FontBBox[");
        for (int i = 0; i < 4; ++i) out.number(box[i]).character(i < 3 ? ' ' : ']');
        // The matrix makes 1000 glyph units one em, the unit of the advances: 500 is half an em.
        out.literal("/FontMatrix[0.001 0 0 0.001 0 0]\n/CharProcs<<").literal(procedures.view());
        out.literal(">>\n/Encoding<</Type/Encoding/Differences[").literal(differences.view());
        // The last code is one less than the count, 43 for a font of 44, so Widths holds exactly
        // one entry per code.
        out.literal("]>>\n/FirstChar 0/LastChar ").number(static_cast<long long>(count - 1));
        out.literal("/Widths[").literal(widths.view()).literal("]\n/ToUnicode ").number(to_unicode);
        out.literal(" 0 R/Resources<<>>>>");
        file.end_object();
        // The number after /C is the same quotient that code_of returns as font; the two must
        // agree.
        entries.literal("/C").number(static_cast<long long>(first / font_size)).character(' ').number(font).literal(" 0 R");
    }
    return std::string(entries.view());
}

}  // namespace moonleaf
