// The GB, HZ and BIG-5 codes of the notes' characters from the program's own
// table, against the C library's converters, which wrote them before: every
// Unicode character alone, as a note writes it, and the glyph list's codes.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstddef>
#include <optional>
#include <string>

#include "base/output_form.h"
#include "base/utf8.h"
#include "glyphs/chinese_codes.h"
#include "glyphs/glyph_table.h"
#include "glyphs/note_encoding.h"

namespace moonleaf {
namespace {

// The C library's converter from UTF-8, its handle closed at the end.
class Converter {
public:
    explicit Converter(const char* encoding) : handle_(iconv_open(encoding, "UTF-8")) {}
    ~Converter() {
        if (ok()) iconv_close(handle_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // What the notes wrote of one character: its code when the converter
    // writes one of two bytes, else "?".
    std::string note_codes(const std::string& character) {
        char out[8];
        char* in_at = const_cast<char*>(character.data());
        std::size_t in_left = character.size();
        char* out_at = out;
        std::size_t out_left = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) || in_left != 0 ||
            out_at - out != 2)
            return "?";
        return std::string(out, 2);
    }

private:
    iconv_t handle_;
};

std::string hz_of(const std::string& gb) {
    if (gb == "?") return gb;
    return "~{" + std::string{static_cast<char>(gb[0] & 0x7F), static_cast<char>(gb[1] & 0x7F)} + "~}";
}

// Every Unicode scalar value beyond ASCII, alone in a note, in GB, HZ and
// BIG-5: the bytes the C library's converters wrote, or "?" where they write
// no code of two bytes (the characters GB 2312 and BIG-5 lack, BIG5's single
// byte for U+0080, the language tags it drops).
TEST(ChineseCodes, AgreeWithTheCLibrarysConverters) {
    Converter gb("GB2312");
    Converter big5("BIG5");
    if (!gb.ok() || !big5.ok()) GTEST_SKIP() << "the C library has no GB2312 or BIG5 converter here";
    NoteEncoder gb_notes(TextEncoding::gb, ChineseScript::simplified);
    NoteEncoder hz_notes(TextEncoding::hz, ChineseScript::simplified);
    NoteEncoder big5_notes(TextEncoding::big5, ChineseScript::simplified);
    int gb_codes = 0;
    int big5_codes = 0;
    int differing = 0;
    for (char32_t c = 0x80; c <= 0x10FFFF && differing < 20; ++c) {
        if (c >= 0xD800 && c < 0xE000) continue;
        std::string character;
        append_utf8(character, c);
        const std::string in_gb = gb.note_codes(character);
        const std::string in_big5 = big5.note_codes(character);
        gb_codes += in_gb != "?";
        big5_codes += in_big5 != "?";
        const std::string written[] = {gb_notes.text(character), hz_notes.text(character),
                                       big5_notes.text(character)};
        const std::string expected[] = {in_gb, hz_of(in_gb), in_big5};
        for (int e = 0; e < 3; ++e) {
            if (written[e] == expected[e]) continue;
            ++differing;
            ADD_FAILURE() << "U+" << std::hex << static_cast<unsigned>(c) << " in " << (e == 0 ? "GB" : e == 1 ? "HZ" : "BIG-5")
                          << ": " << testing::PrintToString(written[e]) << ", the converter "
                          << testing::PrintToString(expected[e]);
        }
    }
    // Both tables whole, not merely agreeing on what is missing.
    EXPECT_EQ(gb_codes, 7445);
    EXPECT_EQ(big5_codes, 13901);
}

// The glyphs of the grid and the headings carry their own codes, from the
// glyph list; the note table writes the same for their characters.
TEST(ChineseCodes, AgreeWithTheGlyphList) {
    for (int g = 1; g <= glyph_count; ++g) {
        const GlyphRecord& glyph = glyph_table[static_cast<std::size_t>(g)];
        EXPECT_EQ(gb2312_code(glyph.character), std::optional(glyph.gb_code)) << "glyph " << g;
        EXPECT_EQ(big5_code(glyph.traditional), std::optional(glyph.big5_code)) << "glyph " << g;
    }
}

}  // namespace
}  // namespace moonleaf
