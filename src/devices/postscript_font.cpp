/*
 * Turns a sorted list of characters into Type 3 font resources of up to 256 glyphs each, and maps
 * a character back to its font and code. Both directions rest on the character's index in the
 * list, so the prolog and the later lookups agree only while the list stays sorted and unchanged.
 * Glyph data passes through a line-breaking token writer, while fixed PostScript text goes
 * straight to the output between its finished lines.
 */
#include "devices/postscript_font.h"

#include <algorithm>
#include <vector>

namespace moonleaf {
namespace {

// Lines stay well within the 255 characters that PostScript documents keep to.
constexpr std::size_t line_limit = 200;

// Tokens joined by blanks, a line broken before it grows past the limit.
class TokenLines {
public:
    explicit TokenLines(OutputWriter& out) : out_(out) {}
    void token(std::string_view text) {
        // The 1 is the joining blank: at width 195 a token of 5 bytes would make 201, so it starts
        // a new line. A token longer than the limit is still written whole.
        if (width_ != 0 && width_ + 1 + text.size() > line_limit) {
            out_.character('\n');
            width_ = 0;
        } else if (width_ != 0) {
            out_.character(' ');
            ++width_;
        }
        out_.literal(text);
        width_ += text.size();
    }
    void number(int n) {
        char digits[output_writer_detail::longest_number];
        token(std::string_view(digits, static_cast<std::size_t>(put_number(digits, n) - digits)));
    }
    void end_line() {
        if (width_ != 0) out_.character('\n');
        width_ = 0;
    }

private:
    OutputWriter& out_;
    std::size_t width_ = 0;
};

void write_glyph(TokenLines& lines, char32_t character, const CharacterOutline& outline) {
    std::string head = "/";
    head += glyph_name(character);
    head += '{';
    lines.token(head);
    lines.number(outline.advance);
    lines.number(0);
    for (const int edge : outline.box) lines.number(edge);
    lines.token("setcachedevice");
    constexpr std::string_view operators[] = {"M", "N", "V"};
    for (const OutlineStep& step : outline.steps) {
        const int count = step.kind == OutlineStep::Kind::curve ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            lines.number(step.points[i].x);
            lines.number(step.points[i].y);
        }
        // The kind's numeric value picks the operator, so the array must follow the order of the
        // enum.
        lines.token(operators[static_cast<int>(step.kind)]);
    }
    // A character without steps, such as a blank, keeps its advance but paints nothing.
    if (!outline.steps.empty()) lines.token("fill");
    lines.token("}def");
    lines.end_line();
}

}  // namespace

PostScriptFontSet::PostScriptFontSet(const FontSource& font, std::u32string characters)
    : font_(font), characters_(std::move(characters)) {}

FontCode PostScriptFontSet::code_of(char32_t character) const {
    const auto at = std::lower_bound(characters_.begin(), characters_.end(), character);
    // lower_bound gives the nearest place even for an absent character, hence the second test.
    if (at == characters_.end() || *at != character) return {-1, 0};
    const auto index = static_cast<int>(at - characters_.begin());
    // Index 300 gives font 1, code 44.
    return {index / font_size, static_cast<std::uint8_t>(index % font_size)};
}

void PostScriptFontSet::write_prolog(OutputWriter& out) const {
    out.literal("/M/moveto load def/N/lineto load def/V/curveto load def\n");
    // The roll puts the current font beneath the four operands, where the last setfont finds it.
    // The procedure relies on xdf and bdf being defined earlier in the prolog.
    out.literal("/Y{currentfont 5 1 roll/d xdf/s xdf findfont s scalefont setfont\n"
                "0 d rmoveto show 0 d neg rmoveto setfont}bdf\n");
    for (std::size_t first = 0; first < characters_.size(); first += font_size) {
        const std::size_t count = std::min<std::size_t>(font_size, characters_.size() - first);
        const OutlineSet set = outlines_of(font_, std::u32string_view(characters_).substr(first, count));
        const int* box = set.box;
        const std::string name = "MoonleafCJK" + std::to_string(first / font_size);
        out.literal("%%BeginResource: font ").literal(name).character('\n');
        out.literal("8 dict begin/FontType 3 def/FontMatrix[0.001 0 0 0.001 0 0]def\n/FontBBox[");
        out.number(box[0]).character(' ').number(box[1]).character(' ').number(box[2]).character(' ').number(box[3]);
        out.literal("]def\n/Encoding 256 array def 0 1 255{Encoding exch/.notdef put}for\n");
        TokenLines lines(out);
        for (std::size_t i = 0; i < count; ++i) {
            lines.token("Encoding");
            lines.number(static_cast<int>(i));
            std::string put = "/";
            put += glyph_name(characters_[first + i]);
            put += " put";
            lines.token(put);
        }
        // Direct writes bypass the width count, so the line must be ended and the count reset
        // first.
        lines.end_line();
        // The extra entry is .notdef.
        out.literal("/CharProcs ").number(static_cast<long long>(count) + 1).literal(" dict def CharProcs begin/.notdef{0 0 setcharwidth}def\n");
        for (std::size_t i = 0; i < count; ++i) write_glyph(lines, characters_[first + i], set.outlines[i]);
        // BuildChar turns a code into a name through Encoding and hands it to BuildGlyph, which
        // falls back to .notdef for an unknown name. These two bring the font dictionary to seven
        // entries, leaving the eighth for the FID that definefont adds.
        out.literal("end\n/BuildGlyph{exch/CharProcs get exch 2 copy known not{pop/.notdef}if get exec}bind def\n"
                    "/BuildChar{1 index/Encoding get exch get 1 index/BuildGlyph get exec}bind def\n"
                    "currentdict end/")
            .literal(name)
            .literal(" exch definefont pop\n%%EndResource\n");
    }
}

}  // namespace moonleaf
