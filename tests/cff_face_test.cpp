// The faces read without FreeType give what FreeType gives: family,
// metrics, the glyph of each character and every glyph's outline, point by
// point; small fonts made here draw the charstring operators and the
// corners of the path a large CJK font never uses.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_TRUETYPE_TABLES_H

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fonts/cff_face.h"
#include "glyphs/glyph_table.h"
#include "support/cjk_font.h"
#include "support/run_program.h"
#include "support/test_otf.h"

namespace moonleaf {
namespace {

using testing::Charstring;

// A face FreeType opened from bytes, which must outlive it.
class FreeTypeFace {
public:
    // A face that FreeType refuses is kept as a null handle, not reported, so a caller has to test
    // face() before using it. The loop over a collection relies on this: a null face is how it
    // learns that the last index has been passed.
    FreeTypeFace(const std::string& bytes, long index) {
        FT_Init_FreeType(&library_);
        if (FT_New_Memory_Face(library_, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                               index, &face_) != 0)
            face_ = nullptr;
    }
    // The face goes before the library that owns it; ending the library first would leave face_
    // pointing at freed memory.
    ~FreeTypeFace() {
        if (face_ != nullptr) FT_Done_Face(face_);
        FT_Done_FreeType(library_);
    }
    // Copying would leave two objects holding the same two handles, and both destructors would
    // release them.
    FreeTypeFace(const FreeTypeFace&) = delete;
    FreeTypeFace& operator=(const FreeTypeFace&) = delete;
    FT_Face face() const { return face_; }

    // The glyph's outline unscaled and unhinted, as the program loads it;
    // none where FreeType cannot load it.
    std::optional<GlyphPoints> points(FT_UInt glyph) const {
        // FT_LOAD_NO_SCALE keeps the coordinates in font units, so no size need be set on the
        // face. The call also refills the face's one glyph slot, which is why the points are
        // copied out before returning.
        if (FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return std::nullopt;
        const FT_Outline& o = face_->glyph->outline;
        GlyphPoints result;
        // FreeType's tags tell on-curve points from two kinds of control point; the comparison
        // keeps just on or off.
        for (int i = 0; i < o.n_points; ++i)
            result.points.push_back({static_cast<std::int32_t>(o.points[i].x), static_cast<std::int32_t>(o.points[i].y),
                                     FT_CURVE_TAG(o.tags[i]) == FT_CURVE_TAG_ON});
        // Each entry is the index of a contour's last point, not one past it: a single contour of
        // four points ends at 3.
        for (int c = 0; c < o.n_contours; ++c) result.contour_ends.push_back(o.contours[c]);
        return result;
    }

private:
    FT_Library library_ = nullptr;
    FT_Face face_ = nullptr;
};

// Writes an outline as text that can be compared and read in a failure message: "~" marks a point
// off the curve, "|" the end of a contour. The box glyph below moves to 50,-120 and then draws 400
// across, 800 up and 400 back, which gives "50,-120 450,-120 450,680 50,680 | ".
std::string shown(const GlyphPoints& g) {
    std::ostringstream out;
    std::size_t contour = 0;
    for (std::size_t i = 0; i < g.points.size(); ++i) {
        out << (g.points[i].on ? "" : "~") << g.points[i].x << "," << g.points[i].y;
        // At most one contour is closed per point, so an end that is repeated or lies beyond the
        // points stops the marking there instead of reading past contour_ends.
        if (contour < g.contour_ends.size() && static_cast<int>(i) == g.contour_ends[contour]) {
            out << " |";
            ++contour;
        }
        out << " ";
    }
    return out.str();
}

// The ends are compared apart from the text because the text can hide a difference: with ends 3
// and 3 it shows the same single bar as with one end at 3.
bool same(const GlyphPoints& a, const GlyphPoints& b) { return shown(a) == shown(b) && a.contour_ends == b.contour_ends; }

// Every operator of the charstrings, in the forms their argument counts
// allow, and the corners of the path: fractions of a unit, lines too short
// to show, contours closed by hand or left empty, hints and their masks,
// subroutines.
struct DrawnGlyph {
    // Names the case in the trace of a failure.
    const char* what;
    Charstring charstring;
    // True where outline() has to return false for the glyph, so that the caller turns to
    // FreeType; such a glyph's points are not compared.
    bool left_to_freetype = false;
};

// The place in this list is the glyph's number in the font, so the tests can look a case up by
// glyph number. Operands are written before their operator, as a Type 2 charstring stores them,
// and a four-digit operator such as 1235 stands for the two bytes 12 and 35.
std::vector<DrawnGlyph> operator_glyphs() {
    const std::string mask1(1, '\xC0'), mask2 = std::string("\xFF\x80", 2);
    // The two flex1 cases differ in what their last operand means. In the first the five pairs sum
    // to 250 across and 13 up, so the final 40 goes across and the curve ends at its starting
    // height; in the second the sums are 13 and 250, so the 40 goes up and the curve ends at its
    // starting x.
    return {
        {"box with a width", Charstring().n(450).n(50).n(-120).op(21).n(400).op(6).n(800).op(7).n(-400).op(6).op(14)},
        {"rlineto pairs, hmoveto and vmoveto",
         Charstring().n(100).op(22).n(50).n(50).n(100).n(0).n(0).n(100).op(5).n(300).op(4).n(50).n(0).op(5).op(14)},
        {"rrcurveto twice", Charstring().n(100).n(100).op(21).n(50).n(0).n(100).n(50).n(0).n(100).n(-50).n(0).n(-100).n(-50).n(0).n(-100).op(8).op(14)},
        {"hhcurveto with odd first", Charstring().n(100).n(100).op(21).n(20).n(50).n(100).n(50).n(100).n(30).n(40).n(10).n(50).op(27).op(14)},
        {"vvcurveto with odd first", Charstring().n(100).n(100).op(21).n(-20).n(50).n(100).n(50).n(100).n(30).n(40).n(10).n(50).op(26).op(14)},
        {"hvcurveto of five", Charstring().n(100).n(100).op(21).n(100).n(50).n(50).n(100).n(20).op(31).op(14)},
        {"vhcurveto of eight and of nine",
         Charstring().n(100).n(100).op(21).n(100).n(50).n(50).n(100).n(-100).n(-50).n(-50).n(-100).op(30).n(300).n(100).op(21)
             .n(100).n(50).n(50).n(100).n(-100).n(-50).n(-50).n(-100).n(7).op(30).op(14)},
        {"hvcurveto of four and vhcurveto of four",
         Charstring().n(100).n(100).op(21).n(100).n(50).n(50).n(100).op(31).n(60).n(-50).n(-50).n(-100).op(30).op(14)},
        {"rcurveline and rlinecurve",
         Charstring().n(100).n(100).op(21).n(10).n(20).n(30).n(40).n(50).n(60).n(70).n(0).op(24).n(0).n(-50).n(-10).n(-20).n(-30).n(-40).n(-50).n(-60).op(25).op(14)},
        {"flex", Charstring().n(100).n(300).op(21).n(50).n(10).n(50).n(10).n(50).n(0).n(50).n(0).n(50).n(-10).n(50).n(-10).n(50).op(1235).n(-300).n(-200).op(5).op(14)},
        {"hflex", Charstring().n(100).n(300).op(21).n(50).n(50).n(20).n(50).n(50).n(50).n(50).op(1234).n(-300).n(-200).op(5).op(14)},
        {"hflex1", Charstring().n(100).n(300).op(21).n(50).n(5).n(50).n(20).n(50).n(50).n(50).n(-15).n(50).op(1236).n(-300).n(-200).op(5).op(14)},
        {"flex1, mostly across", Charstring().n(100).n(300).op(21).n(50).n(5).n(50).n(20).n(50).n(3).n(50).n(-10).n(50).n(-5).n(40).op(1237).n(-300).n(-200).op(5).op(14)},
        {"flex1, mostly up", Charstring().n(100).n(100).op(21).n(5).n(50).n(20).n(50).n(3).n(50).n(-10).n(50).n(-5).n(50).n(40).op(1237).n(-300).n(-200).op(5).op(14)},
        {"fractions of a unit", Charstring().fixed(100.5).fixed(-0.5).op(21).fixed(200.3).fixed(0.0001).op(5).fixed(0.25).fixed(300.7).op(5)
             .fixed(-0.9999).fixed(-0.2).op(5).fixed(-0.0004).fixed(0.0003).op(5).fixed(-199.7).fixed(-300).op(5).op(14)},
        {"lines too short to show and of no length",
         Charstring().n(100).n(100).op(21).n(0).n(0).op(5).fixed(0.0003).fixed(0).op(5).n(200).op(6).n(0).op(7).n(200).op(7).op(14)},
        {"contour closed by hand, by a curve, then a move with nothing",
         Charstring().n(100).n(100).op(21).n(200).op(6).n(200).op(7).n(-200).n(-200).op(5).n(300).n(0).op(21).n(100).n(0).n(100).n(100).n(-200).n(-100).op(8)
             .n(50).n(50).op(21).n(10).n(10).op(21).op(14)},
        {"stems, implied vstems and two mask bytes",
         Charstring().n(10).n(20).n(30).n(40).op(18).n(50).n(60).n(70).n(80).n(90).n(100).op(23).n(5).n(10).n(15).n(20).op(19).bytes(mask2)
             .n(100).n(100).op(21).n(200).op(6).n(200).op(7).op(19).bytes(mask2).n(-200).op(6).op(14)},
        {"a new mask before a line of no length and a move",
         Charstring().n(10).n(20).op(1).n(100).n(100).op(21).op(19).bytes(mask1).n(0).n(0).op(5).n(100).op(6).op(19).bytes(mask1).n(0).op(6)
             .n(100).op(7).op(19).bytes(mask1).n(300).n(0).op(21).op(19).bytes(mask1).n(0).n(0).op(5).n(50).n(50).op(21).n(10).op(6).n(10).op(7).op(14)},
        {"a counter mask", Charstring().n(10).n(20).n(30).n(40).op(1).op(20).bytes(mask1).n(100).n(100).op(21).n(100).op(6).n(100).op(7).op(14)},
        {"a hint mask with nothing to mask", Charstring().op(19).n(100).n(100).op(21).n(100).op(6).n(100).op(7).op(14)},
        {"subroutines, nested, one without return, endchar in one",
         Charstring().n(100).n(100).op(21).n(-107).op(10).n(-107).op(29).n(-106).op(10)},
        {"a charstring that runs out without endchar", Charstring().n(100).n(100).op(21).n(200).op(6).n(200).op(7)},
        {"arithmetic", Charstring().n(100).n(100).op(21).n(3).n(4).op(1210).n(0).op(5).op(14), true},
        {"an accented character", Charstring().n(0).n(0).n(65).n(66).op(14), true},
        {"a line before any move", Charstring().n(100).n(100).op(5).op(14), true},
        {"a subroutine that is not there", Charstring().n(100).n(100).op(21).n(50).op(10).op(14), true},
        {"stems after the mask was used", Charstring().n(100).n(100).op(21).n(10).n(20).op(1).n(100).op(6).op(14), true},
        {"a number cut short", Charstring().n(100).n(100).op(21).bytes("\x1C\x01"), true},
    };
}

// Builds one font out of all the cases, the first becoming glyph 0. Cases meant to be refused sit
// in the same font, so opening it must succeed although some of its glyphs cannot be read.
testing::TestOtf operator_font() {
    testing::TestOtf font;
    for (const DrawnGlyph& g : operator_glyphs()) font.charstrings.push_back(g.charstring.text());
    // With so few subroutines a charstring calls number i as i - 107: -107 is the first and -106
    // the second. The subroutine case starts at 100,100; the first draws to 200,100 and calls the
    // second, which draws to 200,200, and the global one then draws to 100,200 and ends the glyph
    // from inside the call.
    font.local_subrs = {
        Charstring().n(100).op(6).n(-106).op(10).op(11).text(),  // calls the next
        Charstring().n(100).op(7).op(11).text(),
        Charstring().n(-50).n(-50).op(5).text(),  // ends without return
    };
    font.global_subrs = {Charstring().n(-100).op(6).op(14).text()};
    return font;
}

TEST(CffFace, DrawsEveryOperatorAsFreeTypeDoes) {
    // Held in a variable for the whole test, since FreeType goes on reading these bytes after the
    // face is opened.
    const std::string bytes = testing::otf_file(operator_font());
    const std::optional<CffFace> face = CffFace::open(bytes, 0);
    ASSERT_TRUE(face);
    FreeTypeFace freetype(bytes, 0);
    ASSERT_NE(freetype.face(), nullptr);
    EXPECT_EQ(face->family(), "Test Sans");
    EXPECT_EQ(face->family(), freetype.face()->family_name);
    EXPECT_EQ(face->units_per_em(), 1000);
    EXPECT_EQ(face->typo_descender(), -120);
    // The same list that operator_font() went through, in the same order, so index g here is glyph
    // g there.
    const std::vector<DrawnGlyph> glyphs = operator_glyphs();
    for (std::uint32_t g = 0; g < glyphs.size(); ++g) {
        SCOPED_TRACE(glyphs[g].what);
        // Characters from U+4E00 on map to glyph 1 onward, as glyph 0 stands for a missing
        // character. The last round asks for one character more than the font maps and expects 0.
        EXPECT_EQ(face->glyph(0x4E00 + g), g + 1 < glyphs.size() ? g + 1 : 0);
        GlyphPoints ours;
        const bool read = face->outline(g, ours);
        // Checked in both directions: refusing a glyph that should be drawn fails, and so does
        // drawing one that should be refused.
        EXPECT_EQ(read, !glyphs[g].left_to_freetype);
        if (!read) continue;
        const std::optional<GlyphPoints> theirs = freetype.points(g);
        ASSERT_TRUE(theirs);
        // Two empty outlines would compare as equal, so the case has to have drawn something for
        // the comparison to mean anything.
        EXPECT_FALSE(ours.points.empty());
        EXPECT_TRUE(same(ours, *theirs)) << "ours:     " << shown(ours) << "\nFreeType: " << shown(*theirs);
        FT_Fixed advance = 0;
        // With FT_LOAD_NO_SCALE the advance comes in font units, the measure advance() is compared
        // in; without it FreeType would give a scaled 16.16 value.
        FT_Get_Advance(freetype.face(), g, FT_LOAD_NO_SCALE, &advance);
        EXPECT_EQ(face->advance(g), advance);
    }
}

// Outlines in font units are read, however the usual matrix is written;
// another matrix is left to FreeType.
TEST(CffFace, ReadsOnlyTheUsualFontMatrix) {
    // The numbers are strings because their spelling is part of the test: "1E-3", ".0010" and "-0"
    // have to be read as the usual values. The refused rows each depart in one way: another scale,
    // a slant, an offset.
    const struct {
        std::vector<std::string> matrix;
        bool read;
    } cases[] = {
        {{"0.001", "0", "0", "0.001", "0", "0"}, true},
        {{"1E-3", "0", "0", ".0010", "-0", "0.0"}, true},
        {{"0.002", "0", "0", "0.002", "0", "0"}, false},
        {{"0.001", "0.0002", "0", "0.001", "0", "0"}, false},
        {{"0.001", "0", "0", "0.001", "10", "0"}, false},
    };
    for (const auto& c : cases) {
        testing::TestOtf font = operator_font();
        // 1207 is the two-byte operator 12 7, FontMatrix, and the six reals before it are its
        // operands.
        font.top_dict = testing::dict_reals(c.matrix, 1207);
        const std::string bytes = testing::otf_file(font);
        const std::optional<CffFace> face = CffFace::open(bytes, 0);
        // Entries 0, 1 and 4 are the ones in which the refused matrices differ, so they identify
        // the case in the message.
        EXPECT_EQ(face.has_value(), c.read) << c.matrix[0] << " " << c.matrix[1] << " " << c.matrix[4];
        if (!face) continue;
        FreeTypeFace freetype(bytes, 0);
        GlyphPoints ours;
        ASSERT_TRUE(face->outline(0, ours));
        EXPECT_TRUE(same(ours, *freetype.points(0)));
    }
}

// Cut short anywhere, or with any byte spoiled, the font is refused or read
// within its bytes (the sanitizers' build sees any read beyond).
TEST(CffFace, StaysWithinDamagedFonts) {
    // The undamaged font is the starting point for both kinds of damage.
    const std::string bytes = testing::otf_file(operator_font());
    // Expects no particular result: a damaged font may open or not, and its glyphs may read or
    // not. The test fails through a crash or a sanitizer report.
    const auto read_all = [](const std::string& file) {
        const std::optional<CffFace> face = CffFace::open(file, 0);
        if (!face) return;
        GlyphPoints points;
        // The font has 29 glyphs, so numbers 29 to 39 also ask for glyphs that even the whole font
        // lacks.
        for (std::uint32_t g = 0; g < 40; ++g) {
            (void)face->outline(g, points);
            (void)face->advance(g);
            (void)face->glyph(0x4E00 + g);
        }
    };
    // Every length from the empty file to one byte short. Each piece is a string of its own, so
    // the bytes cut off do not lie behind it to hide a read too far.
    for (std::size_t size = 0; size < bytes.size(); ++size) read_all(bytes.substr(0, size));
    for (std::size_t at = 0; at < bytes.size(); ++at)
        for (const char spoiled : {'\0', '\xFF', '\x7F'}) {
            // A fresh copy each time, so that a single byte is wrong in each file. Zero, all bits
            // set and the largest positive signed byte push counts, offsets and operators to their
            // extremes.
            std::string file = bytes;
            file[at] = spoiled;
            read_all(file);
        }
}

// Debian's Noto CJK collections: every face's names, metrics and map, and
// every glyph of their CFF tables (every 61st under the sanitizers).
std::vector<std::string> noto_files() {
    // A file that is not installed is left out, so the tests cover whichever of the four are
    // present.
    std::vector<std::string> files;
    for (const char* name : {"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", "NotoSerifCJK-Regular.ttc", "NotoSerifCJK-Bold.ttc"}) {
        const std::string path = std::string("/usr/share/fonts/opentype/noto/") + name;
        if (std::filesystem::exists(path)) files.push_back(path);
    }
    return files;
}

TEST(CffFace, ReadsTheNotoFacesAsFreeTypeDoes) {
    SKIP_WITHOUT_CJK_FONT();
    for (const std::string& file : noto_files()) {
        const std::string bytes = testing::read_file(file);
        // The number of faces is not asked for: the index rises until FreeType refuses it, and
        // CffFace must refuse that same index.
        for (long index = 0;; ++index) {
            FreeTypeFace freetype(bytes, index);
            if (freetype.face() == nullptr) {
                EXPECT_FALSE(CffFace::open(bytes, static_cast<std::uint32_t>(index)));
                break;
            }
            SCOPED_TRACE(file + ":" + std::to_string(index));
            const std::optional<CffFace> face = CffFace::open(bytes, static_cast<std::uint32_t>(index));
            ASSERT_TRUE(face);
            FT_Face ft = freetype.face();
            EXPECT_EQ(face->family(), ft->family_name);
            EXPECT_EQ(face->units_per_em(), ft->units_per_EM);
            const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
            ASSERT_NE(os2, nullptr);
            EXPECT_EQ(face->typo_descender(), os2->sTypoDescender);
            // Every character the face maps, and those of the built-in set.
            FT_UInt glyph = 0;
            // Differences are counted and checked once, since a wrong map could otherwise print a
            // failure for each of many thousands of characters.
            int mismatches = 0;
            // FreeType sets glyph to 0 after the last mapped character, which ends the loop.
            for (FT_ULong c = FT_Get_First_Char(ft, &glyph); glyph != 0; c = FT_Get_Next_Char(ft, c, &glyph))
                if (face->glyph(static_cast<char32_t>(c)) != std::optional<std::uint32_t>(glyph)) ++mismatches;
            // These characters may be absent from the face. FreeType then gives 0, and glyph() has
            // to give a 0 as well: an empty optional counts as a mismatch.
            for (const auto& entry : glyph_table)
                if (face->glyph(entry.character) != std::optional<std::uint32_t>(FT_Get_Char_Index(ft, entry.character))) ++mismatches;
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(CffFace, MapsEveryCodePointAsFreeTypeDoesInBothFormats) {
    SKIP_WITHOUT_CJK_FONT();
    const std::string bytes = testing::read_file(testing::cjk_font_file);
    FreeTypeFace freetype(bytes, 2);
    FT_Face ft = freetype.face();
    ASSERT_NE(ft, nullptr);
    const std::optional<CffFace> face = CffFace::open(bytes, 2);
    ASSERT_TRUE(face);
    int mismatches = 0;
    // Every code point below U+30000, then every 97th up to U+10FFFF, which keeps the sparse upper
    // range short. Surrogates and unassigned code points are included, so the answer for a missing
    // character is compared too.
    for (char32_t c = 0; c < 0x110000; c += c < 0x30000 ? 1 : 97)
        if (face->glyph(c) != std::optional<std::uint32_t>(FT_Get_Char_Index(ft, c))) ++mismatches;
    EXPECT_EQ(mismatches, 0);
    // The face's format 4 subtable (platform 3 encoding 1) against FreeType's.
    const auto* cmap_record = [&]() -> FT_CharMap {
        for (int i = 0; i < ft->num_charmaps; ++i)
            if (ft->charmaps[i]->platform_id == 3 && ft->charmaps[i]->encoding_id == 1) return ft->charmaps[i];
        return nullptr;
    }();
    ASSERT_NE(cmap_record, nullptr);
    ASSERT_EQ(FT_Get_CMap_Format(const_cast<FT_CharMap>(cmap_record)), 4);
    // From here on FT_Get_Char_Index answers from this subtable. The loop above compares against
    // the charmap FreeType selects on opening, so it has to run before this call.
    ASSERT_EQ(FT_Set_Charmap(ft, const_cast<FT_CharMap>(cmap_record)), 0);
    // The subtable's offset, from the face's cmap records.
    FT_ULong length = 0;
    // Given no buffer and a length of 0, FreeType just reports the table's size; the second call
    // fills a string of that size.
    ASSERT_EQ(FT_Load_Sfnt_Table(ft, FT_MAKE_TAG('c', 'm', 'a', 'p'), 0, nullptr, &length), 0);
    std::string cmap(length, '\0');
    ASSERT_EQ(FT_Load_Sfnt_Table(ft, FT_MAKE_TAG('c', 'm', 'a', 'p'), 0, reinterpret_cast<FT_Byte*>(cmap.data()), &length), 0);
    std::optional<CharacterMap> format_4;
    // Bytes 2 and 3 of the table hold the number of records, high byte first. The casts to
    // unsigned matter where char is signed: a byte of 0x80 or more would otherwise spread its sign
    // over the higher bits.
    const std::size_t records = static_cast<std::size_t>(static_cast<std::uint8_t>(cmap[2]) << 8 | static_cast<std::uint8_t>(cmap[3]));
    for (std::size_t r = 0; r < records; ++r) {
        const auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<std::uint8_t>(cmap[at])); };
        // Records take 8 bytes each after a 4-byte header, so record 1 starts at byte 12: two
        // bytes of platform, two of encoding, then a 4-byte offset counted from the start of the
        // table.
        const std::size_t at = 4 + r * 8;
        if ((byte(at) << 8 | byte(at + 1)) == 3 && (byte(at + 2) << 8 | byte(at + 3)) == 1)
            format_4 = CharacterMap::of_subtable(cmap, byte(at + 4) << 24 | byte(at + 5) << 16 | byte(at + 6) << 8 | byte(at + 7),
                                                 static_cast<std::uint32_t>(ft->num_glyphs));
    }
    ASSERT_TRUE(format_4);
    mismatches = 0;
    // Format 4 holds 16-bit codes, so nothing above them is asked. U+FFFF is left out because the
    // format uses it to mark its last segment.
    for (char32_t c = 0; c < 0xFFFF; ++c)
        if (format_4->glyph(c) != std::optional<std::uint32_t>(FT_Get_Char_Index(ft, c))) ++mismatches;
    EXPECT_EQ(mismatches, 0);
}

TEST(CffFace, DrawsEveryNotoGlyphAsFreeTypeDoes) {
    SKIP_WITHOUT_CJK_FONT();
#ifdef NDEBUG
    // With NDEBUG defined every glyph is compared.
    constexpr std::uint32_t step = 1;
#else
    // Otherwise glyphs 0, 61, 122 and so on are, as the full set takes much longer in a slower
    // build.
    constexpr std::uint32_t step = 61;
#endif
    for (const std::string& file : noto_files()) {
        SCOPED_TRACE(file);
        const std::string bytes = testing::read_file(file);
        FreeTypeFace freetype(bytes, 0);
        const std::optional<CffFace> face = CffFace::open(bytes, 0);
        ASSERT_TRUE(face);
        ASSERT_NE(freetype.face(), nullptr);
        int left = 0;
        int mismatches = 0;
        // One object serves all glyphs, so outline() has to replace what the glyph before left in
        // it; points that stayed behind would show as a mismatch.
        GlyphPoints ours;
        for (std::uint32_t g = 0; g < static_cast<std::uint32_t>(freetype.face()->num_glyphs); g += step) {
            const std::optional<GlyphPoints> theirs = freetype.points(g);
            if (!face->outline(g, ours)) {
                // Refusals are counted apart from mismatches, so the result tells a glyph that was
                // not read from one that was read wrongly.
                ++left;
                continue;
            }
            // The order of the conditions matters: the advance is read from FreeType's glyph slot,
            // which holds glyph g only if points(g) has just loaded it. A further load between the
            // two would compare another glyph's advance.
            if (!theirs || !same(ours, *theirs) || face->advance(g) != freetype.face()->glyph->metrics.horiAdvance) {
                // The first three differing glyphs are printed in full; the rest are only counted,
                // which keeps the log readable when many fail.
                if (++mismatches <= 3)
                    ADD_FAILURE() << "glyph " << g << "\nours:     " << shown(ours)
                                  << "\nFreeType: " << (theirs ? shown(*theirs) : "cannot load");
            }
        }
        EXPECT_EQ(mismatches, 0);
        EXPECT_EQ(left, 0);  // Noto's charstrings use nothing this reader leaves to FreeType
    }
}

}  // namespace
}  // namespace moonleaf
