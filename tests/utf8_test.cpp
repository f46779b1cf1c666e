// Reading UTF-8: the decoder on every length and every kind of ill-formed
// sequence, and what its users write for bytes that are not UTF-8.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "base/utf8.h"
#include "glyphs/note_encoding.h"
#include "icalendar/ical_text.h"

namespace moonleaf {
namespace {

TEST(Utf8Decoder, ReadsCharactersAndRefusesIllFormedSequences) {
    const struct {
        std::string_view text;  // the character is read at its first byte
        char32_t code;
        unsigned length;
        bool valid;
    } cases[] = {
        {"A", U'A', 1, true},
        {std::string_view("\0", 1), 0, 1, true},
        {"\x7f", 0x7F, 1, true},
        {"\xc2\x80", 0x80, 2, true},  // the least of two bytes
        {"\xc3\xa9!", 0xE9, 2, true},
        {"\xdf\xbf", 0x7FF, 2, true},
        {"\xe0\xa0\x80", 0x800, 3, true},  // the least of three bytes
        {"\xe6\x98\xa5", 0x6625, 3, true},  // 春
        {"\xed\x9f\xbf", 0xD7FF, 3, true},  // just below the surrogates
        {"\xee\x80\x80", 0xE000, 3, true},  // just above them
        {"\xef\xbf\xbf", 0xFFFF, 3, true},
        {"\xf0\x90\x80\x80", 0x10000, 4, true},  // the least of four bytes
        {"\xf0\x9f\x8c\x99", 0x1F319, 4, true},
        {"\xf4\x8f\xbf\xbf", 0x10FFFF, 4, true},  // the last character
        // Overlong forms: C0 and C1 never start a character, E0 and F0 only above their least.
        {"\xc0\x80", 0xC0, 1, false},
        {"\xc1\xbf", 0xC1, 1, false},
        {"\xe0\x9f\xbf", 0xE0, 1, false},
        {"\xf0\x8f\xbf\xbf", 0xF0, 1, false},
        // Surrogates.
        {"\xed\xa0\x80", 0xED, 1, false},
        {"\xed\xbf\xbf", 0xED, 1, false},
        // Past U+10FFFF.
        {"\xf4\x90\x80\x80", 0xF4, 1, false},
        {"\xf5\x80\x80\x80", 0xF5, 1, false},
        {"\xff", 0xFF, 1, false},
        // Cut short, at the end or by a byte that does not continue.
        {"\xc3", 0xC3, 1, false},
        {"\xe6\x98", 0xE6, 1, false},
        {"\xf0\x9f\x8c", 0xF0, 1, false},
        {"\xe6" "A\xa5", 0xE6, 1, false},
        {"\xf0\x9f\x8c\xc3\xa9", 0xF0, 1, false},
        // Continuation bytes with no lead.
        {"\x80", 0x80, 1, false},
        {"\xbf\xbf", 0xBF, 1, false},
    };
    for (const auto& c : cases) {
        const Utf8Character read = decode_utf8(c.text, 0);
        EXPECT_EQ(read.code, c.code) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(read.length, c.length) << testing::PrintToString(std::string(c.text));
        EXPECT_EQ(read.valid, c.valid) << testing::PrintToString(std::string(c.text));
    }
    // Read in the middle of a text, a character ends with the text.
    EXPECT_EQ(decode_utf8("ab\xe6\x98\xa5", 2).code, 0x6625u);
    EXPECT_FALSE(decode_utf8("\xe6\x98\xa5\xe6\x98", 3).valid);
}

// Every character written by append_utf8 reads back whole, at the edges of
// each length and of the surrogates.
TEST(Utf8Decoder, ReadsBackWhatIsWritten) {
    for (const char32_t code : {0x00u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0xD7FFu, 0xE000u, 0xFFFFu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        append_utf8(text, code);
        const Utf8Character read = decode_utf8(text, 0);
        EXPECT_TRUE(read.valid) << static_cast<unsigned>(code);
        EXPECT_EQ(read.code, code);
        EXPECT_EQ(read.length, text.size()) << static_cast<unsigned>(code);
    }
}

// The notes reach the encoder as UTF-8 written by the resource reader; a byte
// that is not UTF-8 is one "?" and takes nothing after it along.
TEST(Utf8Decoder, NoteEncoderWritesEachCharacterOrAQuestionMark) {
    const std::string_view spring = "\xe6\x98\xa5\xe8\x8a\x82 a~";  // 春节 a~
    const std::string_view broken = "\x80" "A\xe6\x98" "B\xe6";
    const struct {
        OutputForm mode;
        std::string_view text;
        std::string_view codes;
    } cases[] = {
        {ascii_form, spring, "?? a~"},
        {gb_form, spring, "\xb4\xba\xbd\xda a~"},
        {hz_form, spring, "~{4:=Z~} a~~"},
        {big5_form, spring, "\xac\x4b\xb8\x60 a~"},  // in traditional characters: 春節
        {utf8_simplified_form, spring, spring},
        {utf8_traditional_form, spring, "春節 a~"},
    };
    for (const auto& c : cases) {
        NoteEncoder encoder(c.mode.encoding, c.mode.script);
        EXPECT_EQ(encoder.text(c.text), c.codes) << static_cast<int>(c.mode.encoding);
    }
    // The ASCII calendar read in a UTF-8 locale: the note as it is.
    NoteEncoder utf8_reader(TextEncoding::ascii, ChineseScript::simplified, true);
    EXPECT_EQ(utf8_reader.text(spring), spring);
    EXPECT_EQ(utf8_reader.text("José"), "José");
    for (const OutputForm form : {ascii_form, gb_form, hz_form, big5_form}) {
        NoteEncoder encoder(form.encoding, form.script);
        EXPECT_EQ(encoder.text(broken), "?A??B?") << static_cast<int>(form.encoding);
    }
}

// A fold falls between characters; bytes that are not UTF-8 are characters of
// one byte, so a line of them folds at 75 octets and unfolds to itself.
TEST(Utf8Decoder, FoldedLinesKeepEveryByte) {
    const struct {
        std::string line;
        std::size_t first_piece;  // octets before the first CR LF
    } cases[] = {
        {std::string(74, 'a') + "\xe6\x98\xa5", 74},  // 春 would end at octet 77
        {std::string(72, 'a') + "\xe6\x98\xa5" "b", 75},
        {std::string(73, 'a') + "\xf0\x9f\x8c\x99", 73},
        {std::string(100, '\x80'), 75},
        {std::string(74, 'a') + "\xe6\x98" + std::string(10, 'b'), 75},  // a cut-short 春 is two bytes of its own
    };
    for (const auto& c : cases) {
        const std::string folded = folded_line(c.line);
        EXPECT_EQ(folded.find("\r\n"), c.first_piece) << testing::PrintToString(c.line);
        std::string unfolded = folded;
        for (std::size_t at; (at = unfolded.find("\r\n ")) != std::string::npos;) unfolded.erase(at, 3);
        EXPECT_EQ(unfolded, c.line + "\r\n");
    }
}

}  // namespace
}  // namespace moonleaf
