// The PDF device's file as a reader finds its way through it: offsets that
// the cross-reference table gives exactly, texts that stay inside their
// strings whatever a note holds, each glyph and each repeated frame written
// once, and the run's time in the document information.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <variant>
#include <vector>

#include "base/output_writer.h"
#include "devices/paper_size.h"
#include "devices/pdf_device.h"
#include "glyphs/phrases.h"
#include "support/cjk_font.h"
#include "support/fake_platform.h"
#include "support/inflated.h"

namespace moonleaf {
namespace {

// Two glyphs, each other than the other.
const GlyphString two_glyphs = term_names[1];

// Counts places that do not overlap. The part must not be empty, or the search would find the same
// place for ever.
int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The file begins and ends as a PDF file does, and its cross-reference
// table gives the offset of every object.
void expect_cross_references(const std::string& file);

class PdfDeviceTest : public ::testing::Test {
protected:
    // The document as written, once the device has ended it.
    std::string document() {
        // Flushed first, so that the output holds what the writer has been given so far.
        writer_.flush();
        return platform_.output();
    }
    // The objects of the document by number: the text between "n 0 obj" and
    // "endobj", a stream's data inflated.
    std::map<int, std::string> objects() {
        // Finds each head by pattern and cuts the body up to the next endobj; the map then orders
        // the objects by number, whatever their order in the file.
        const std::string file = document();
        std::map<int, std::string> found;
        static const std::regex head(R"((\d+) 0 obj\n)");
        for (auto it = std::sregex_iterator(file.begin(), file.end(), head); it != std::sregex_iterator(); ++it) {
            const std::size_t start = static_cast<std::size_t>(it->position() + it->length());
            const std::size_t end = file.find("\nendobj\n", start);
            std::string body = file.substr(start, end - start);
            const std::size_t data = body.find(">>\nstream\n");
            // A stream without the Flate filter stays in the body as it was written.
            if (data != std::string::npos && body.find("/FlateDecode") != std::string::npos) {
                // Ten is the length of ">>\nstream\n", so this is the first byte of the data.
                const std::size_t from = data + 10;
                // Searched from the end, since compressed data may happen to hold the same bytes
                // as the closing keyword.
                const std::string stream = body.substr(from, body.rfind("\nendstream") - from);
                // If the data does not inflate, these words take its place, and the searches of
                // the test fail instead of the helper.
                body = body.substr(0, data) + ">>\n" + testing::inflated(stream).value_or("(not one zlib stream)");
            }
            found[std::stoi((*it)[1])] = body;
        }
        return found;
    }
    // Joined in order of object number. Comparing two positions in the result tells the order of
    // drawing only when both lie in the same stream.
    std::string all_objects() {
        std::string joined;
        for (const auto& [number, body] : objects()) joined += body + "\n";
        return joined;
    }

    testing::FakePlatform platform_;
    OutputWriter writer_{platform_.standard_output_descriptor(), platform_};
    PdfDevice device{writer_, PageSetup{}};
};

TEST_F(PdfDeviceTest, TheCrossReferenceTableGivesEachObjectsOffset) {
    device.begin_document({"March 2000"});
    for (const Orientation orientation : {Orientation::landscape, Orientation::portrait}) {
        device.begin_page(orientation);
        device.fill_box(0, 0, 100, 2);
        device.draw_text(10, 10, {12}, "day");
        device.move_to(50, 50);
        device.show_glyphs(two_glyphs);
        device.end_page();
    }
    device.end_document();
    const std::string file = document();
    expect_cross_references(file);
    EXPECT_EQ(count_of(all_objects(), "/Type/Page/"), 2);
}

// A document of many pages, whose streams are compressed beside the
// drawing: every object where the table says, each page naming the
// contents drawn on it, in the order drawn.
TEST_F(PdfDeviceTest, ManyPagesKeepTheirContentsAndOrder) {
    device.begin_document({"1990-1999"});
    constexpr int pages = 150;
    for (int page = 0; page < pages; ++page) {
        device.begin_page(Orientation::landscape);
        for (int line = 0; line < 60; ++line) {
            device.fill_box(line, page, 58, 46);
            device.draw_text(10 * line, 20, {8}, "page " + std::to_string(page));
        }
        device.end_page();
    }
    device.end_document();
    expect_cross_references(document());
    const std::map<int, std::string> found = objects();
    int page = 0;
    for (const auto& [number, body] : found) {
        if (!body.starts_with("<</Type/Page/")) continue;
        const std::size_t contents = body.find("/Contents ");
        ASSERT_NE(contents, std::string::npos) << body;
        const std::string& content = found.at(std::stoi(body.substr(contents + 10)));
        EXPECT_EQ(count_of(content, "(page " + std::to_string(page) + ")Tj"), 60) << "page " << page;
        ++page;
    }
    EXPECT_EQ(page, pages);
}

void expect_cross_references(const std::string& file) {
    ASSERT_EQ(file.substr(0, 9), "%PDF-1.4\n");
    ASSERT_EQ(file.substr(file.size() - 6), "%%EOF\n");
    const std::size_t startxref = file.rfind("startxref\n");
    const std::size_t table = std::stoul(file.substr(startxref + 10));
    ASSERT_EQ(file.substr(table, 5), "xref\n");
    std::size_t at = file.find('\n', table + 5) + 1;
    const int size = std::stoi(file.substr(table + 7));
    EXPECT_EQ(file.substr(at, 20), "0000000000 65535 f \n");
    for (int number = 1; number < size; ++number) {
        at += 20;
        const std::string entry = file.substr(at, 20);
        ASSERT_EQ(entry.substr(10), " 00000 n \n") << number;
        const std::size_t offset = std::stoul(entry.substr(0, 10));
        EXPECT_EQ(file.substr(offset, std::to_string(number).size() + 7), std::to_string(number) + " 0 obj\n");
    }
    EXPECT_EQ(file.substr(at + 20, 8), "trailer\n");
    EXPECT_NE(file.find("/Size " + std::to_string(size)), std::string::npos);
}

// A landscape page is drawn turned on the portrait sheet: readers are told
// to turn it a quarter clockwise, which brings its top up; a portrait page
// stays as it is.
TEST_F(PdfDeviceTest, LandscapePagesAreTurnedUpright) {
    device.begin_document({"March 2000"});
    for (const Orientation orientation : {Orientation::landscape, Orientation::portrait, Orientation::landscape}) {
        device.begin_page(orientation);
        device.end_page();
    }
    device.end_document();
    std::vector<std::string> pages;
    for (const auto& [number, body] : objects())
        if (body.starts_with("<</Type/Page/")) pages.push_back(body);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].ends_with("/Rotate 90>>")) << pages[0];
    EXPECT_EQ(count_of(pages[1], "/Rotate"), 0) << pages[1];
    EXPECT_TRUE(pages[2].ends_with("/Rotate 90>>")) << pages[2];
    EXPECT_EQ(count_of(pages[0], "/MediaBox[0 0 594 841.68]"), 1) << pages[0];
}

// A drawing that pages repeat comes out as the bytes its operations make,
// whether the device writes it again or draws it: from the state it was
// kept from, from another font, fill or place before it, after a form, and
// with glyphs (which the glyph font must still define), on page after page.
TEST(PdfRepeatedDrawingTest, WritesWhatDrawingItWrites) {
    const auto grid = [](DrawingDevice& device, int days) {
        for (int d = 1; d <= days; ++d) device.draw_text(58 * (d % 7), 46 * (d / 7), {8}, std::to_string(d));
        device.shade_box(0, 0, 58, 46);
        device.fill_box(0, 0, 406, 1);
    };
    const auto with_glyphs = [](DrawingDevice& device, int) {
        device.draw_text(5, 5, {8}, "1");
        device.move_to(40, 5);
        device.show_glyphs(two_glyphs);
    };
    const auto document = [&](bool repeated) {
        testing::FakePlatform platform;
        OutputWriter writer{platform.standard_output_descriptor(), platform};
        PdfDevice device{writer, PageSetup{}};
        device.begin_document({"2000"});
        const auto draw = [&](int kind, int days, auto drawing) {
            if (repeated) {
                device.draw_repeated({kind, {days}}, [&] { drawing(device, days); });
            } else {
                drawing(device, days);
            }
        };
        for (int page = 0; page < 4; ++page) {
            device.begin_page(Orientation::landscape);
            device.draw_text(105, 296, {8}, "March  2000");
            draw(1, 31, grid);
            draw(1, 30, grid);
            draw(1, 31, grid);  // from the state the other left
            device.shade_box(0, 0, 1, 1);  // the fill and the text object, not the font
            draw(1, 31, grid);
            device.draw_text(20, 20, {14, FontWeight::bold, true, Ink::red}, "after");
            draw(1, 31, grid);
            device.draw_figure({7}, [&] { device.fill_box(1, 2, 3, 4); });
            draw(1, 31, grid);
            draw(2, 0, with_glyphs);
            device.end_page();
        }
        device.end_document();
        writer.flush();
        return platform.output();
    };
    EXPECT_EQ(document(true), document(false));
}

TEST_F(PdfDeviceTest, TextsStayInsideTheirStrings) {
    const struct {
        // What must stand in the page's content: parentheses and backslashes escaped, so that a
        // note can neither close its string early nor add operators.
        std::string note, shown;
    } cases[] = {
        {"a (b) c", "(a \\(b\\) c)Tj"},
        {"back\\slash", "(back\\\\slash)Tj"},
        {"unbalanced ((", "(unbalanced \\(\\()Tj"},
        // Control bytes print as blanks, as on the other devices: a line
        // break or a form feed never reaches the syntax.
        {std::string("x\ny\rz\x0c\x1b\x7f\x85!"), "(x y z    !)Tj"},
        {") Tj ET /F1 99 Tf (", "(\\) Tj ET /F1 99 Tf \\()Tj"},
        {"Ren\xe9\xe9 Wei\xdf", "(Ren\xe9\xe9 Wei\xdf)Tj"},  // Latin-1 bytes as they are
    };
    device.begin_document({"2000", true});
    device.begin_page(Orientation::landscape);
    // All notes go to the same place on one page, as only their strings are looked at.
    for (const auto& c : cases) device.draw_text(0, 0, {8}, c.note);
    device.end_page();
    device.end_document();
    const std::string text = all_objects();
    // In the control byte case the bytes 0c, 1b, 7f and 85 after the z give four blanks before the
    // exclamation mark, one for each byte.
    for (const auto& c : cases) EXPECT_NE(text.find(c.shown), std::string::npos) << c.shown;
    // The Latin-1 letters above are written as single bytes, and this encoding gives 0xe9 and 0xdf
    // the same letters as Latin-1 does.
    EXPECT_NE(text.find("/BaseEncoding/WinAnsiEncoding"), std::string::npos);
}

// Each text is placed from the one before. The places of distances met
// before are kept: one that another took over, one met again after it, and
// distances too long to keep must still be the distances drawn.
TEST_F(PdfDeviceTest, EachTextIsPlacedFromTheOneBefore) {
    const struct {
        int dx, dy;
    } steps[] = {{8, 0},  {0, 24}, {8, 0},  {8, 24},           {12000, -5},
                 {-12000, 5}, {8, 0},  {1, -3}, {-1234567, 10000}, {1, -3}, {0, 24}};
    device.begin_document({"2000"});
    device.begin_page(Orientation::landscape);
    int x = 0;
    int y = 0;
    device.draw_text(x, y, {8}, "t");
    std::string expected = "BT 220 245 Td(t)Tj\n";
    for (const auto& step : steps) {
        x += step.dx;
        y += step.dy;
        device.draw_text(x, y, {8}, "t");
        expected += std::to_string(step.dx) + " " + std::to_string(step.dy) + " Td(t)Tj\n";
    }
    device.end_page();
    device.end_document();
    EXPECT_NE(all_objects().find(expected + "ET\n"), std::string::npos) << expected;
}

TEST_F(PdfDeviceTest, EachGlyphAndEachRepeatedFrameIsWrittenOnce) {
    device.begin_document({"2000"});
    for (int page = 0; page < 3; ++page) {
        device.begin_page(Orientation::landscape);
        device.move_to(0, 0);
        // Shown twice on each of three pages, so each glyph is asked for six times in all.
        device.show_glyphs(two_glyphs);
        device.show_glyphs(two_glyphs);
        // The key is the same on each page, and so is the drawing; the counts below expect it to
        // be stored at the first page and only invoked on the others.
        device.draw_figure({7}, [&] {
            device.fill_box(0, 0, 500, 2);
            device.draw_text(0, 10, {8, FontWeight::bold}, "frame");
        });
        device.end_page();
    }
    device.end_document();
    const std::string text = all_objects();
    int distinct = 0;
    // A glyph string ends with a zero byte. Counting its length gives the number of distinct
    // glyphs only because the two differ.
    for (GlyphString g = two_glyphs; *g != 0; ++g) ++distinct;
    // The d1 operator opens a glyph's procedure in a Type 3 font, so its count is the number of
    // glyphs defined.
    EXPECT_EQ(count_of(text, " d1\n"), distinct);
    EXPECT_EQ(count_of(text, "/Subtype/Form"), 1);
    EXPECT_EQ(count_of(text, "(frame)Tj"), 1);
    // One use of the stored form on each page.
    EXPECT_EQ(count_of(text, "/X0 Do"), 3);
    // The second string goes on where the first ended.
    const int side = PageSetup{}.glyph_size;
    EXPECT_NE(text.find("BT 220 245 Td<"), std::string::npos);
    // Td moves from the start of the line before, not from its end, so the step is the whole width
    // of the first string: its glyphs times the side of their square.
    EXPECT_NE(text.find(">Tj\n" + std::to_string(distinct * side) + " 0 Td<"), std::string::npos);
}

TEST_F(PdfDeviceTest, LinesOutsideTheStreamsStayShortWithEveryGlyphOnManyPages) {
    device.begin_document({"2000"});
    for (int page = 0; page < 40; ++page) {
        device.begin_page(Orientation::landscape);
        // Starts at 1, because 0 marks the end of a glyph string.
        for (int g = 1; g <= glyph_count; ++g) {
            const std::uint8_t one[] = {static_cast<std::uint8_t>(g), 0};
            device.move_to(0, 0);
            device.show_glyphs(one);
        }
        device.end_page();
    }
    device.end_document();
    const std::string file = document();
    std::string outside;
    for (std::size_t at = 0; at < file.size();) {
        const std::size_t data = file.find("stream\n", at);
        outside += file.substr(at, data == std::string::npos ? std::string::npos : data - at);
        if (data == std::string::npos) break;
        at = file.find("\nendstream", data);
    }
    std::size_t longest = 0;
    for (std::size_t start = 0, end; start < outside.size(); start = end + 1) {
        end = outside.find('\n', start);
        if (end == std::string::npos) end = outside.size();
        longest = std::max(longest, end - start);
    }
    EXPECT_LE(longest, 255u);
    // Forty pages show each glyph again, yet each has one procedure in the file.
    EXPECT_EQ(count_of(all_objects(), " d1\n"), glyph_count);
}

TEST_F(PdfDeviceTest, RedTextsAreSolidAndTheInkComesBack) {
    device.begin_document({.subject = "2027", .colour = true});
    device.begin_page(Orientation::landscape);
    // Asks for an outline as well as red, and the red is to win: the text is filled, so the
    // outline mode must turn up for the 14 alone.
    device.draw_text(0, 0, {25, FontWeight::bold, true, Ink::red}, "7");
    device.draw_text(0, 40, {25, FontWeight::bold, true}, "14");
    device.fill_box(0, 0, 10, 10);
    device.end_page();
    device.end_document();
    const std::string text = all_objects();
    // The red holiday is filled, the outlined one stroked, the rule black.
    const std::size_t red = text.find("0.8 0 0 rg\n");
    const std::size_t red_text = text.find("(7)Tj");
    const std::size_t outlined = text.find("1 Tr\n");
    // Searched from the red text on, so that black set before it does not count as the ink coming
    // back.
    const std::size_t black = text.find("0 g\n", red_text);
    ASSERT_NE(red, std::string::npos);
    EXPECT_LT(red, red_text);
    // First and last place are the same, so there is no second switch to outlines.
    EXPECT_EQ(text.find("1 Tr\n"), text.rfind("1 Tr\n"));
    EXPECT_LT(red_text, outlined);
    EXPECT_LT(black, text.find("(14)Tj"));
    EXPECT_LT(text.find("(14)Tj"), text.find("re f"));
}

TEST_F(PdfDeviceTest, ANamedSheetIsTheMediaBoxAndThePagesMoveOnIt) {
    const PaperSize* letter = paper_of_name("Letter");
    ASSERT_NE(letter, nullptr);
    PdfDevice on_letter{writer_, PageSetup{named_sheet(*letter), true, 24, 0, 37}};
    on_letter.begin_document({"2027"});
    on_letter.begin_page(Orientation::landscape);
    on_letter.end_page();
    on_letter.end_document();
    const std::string text = all_objects();
    EXPECT_NE(text.find("/MediaBox[0 0 612 792]"), std::string::npos);
    EXPECT_NE(text.find("0 0.24 -0.24 0 612 0 cm\n1 0 0 1 0 37 cm\n"), std::string::npos);
}

TEST_F(PdfDeviceTest, EachCharacterOfAFontIsOneGlyphOfCurvesWithItsCharacter) {
    SKIP_WITHOUT_CJK_FONT();
    FontOrError opened = testing::open_font(testing::cjk_font_file);
    // Stops the test here if opening gave an error, since std::get on the other alternative would
    // throw.
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FontSource>>(opened));
    // The font belongs to opened, which is declared before the device and so outlives it.
    const FontSource& font = *std::get<std::unique_ptr<FontSource>>(opened);
    PdfDevice from_font{writer_, PageSetup{}, &font};
    from_font.begin_document({"2000"});
    for (int page = 0; page < 3; ++page) {
        from_font.begin_page(Orientation::landscape);
        from_font.move_to(0, 0);
        from_font.show_glyphs(two_glyphs);
        from_font.draw_font_text(10, 10, 40, Ink::black, U"劳动节小");  // 劳动节小
        from_font.end_page();
    }
    from_font.end_document();
    const std::string text = all_objects();
    // Each character one procedure of curves, numbered as first drawn, mapped
    // back to its character; no bitmap glyph.
    std::u32string characters;
    for (GlyphString g = two_glyphs; *g != 0; ++g) characters += glyph_table[*g].character;
    for (const char32_t c : std::u32string_view(U"\u52b3\u52a8\u8282\u5c0f"))
        if (characters.find(c) == std::u32string::npos) characters += c;
    // The note may share characters with the two glyphs; those were added once above, as the
    // device is to define them once.
    EXPECT_EQ(count_of(text, " d1\n"), static_cast<int>(characters.size()));
    // BI begins an inline image, which is what a bitmap glyph would be drawn with.
    EXPECT_EQ(count_of(text, "BI/W 24"), 0);
    char first[16];
    // The first character drawn has code 00, and its code point follows as four lower-case hex
    // digits; U+52B3 would give <00><52b3>.
    std::snprintf(first, sizeof first, "<00><%04x>", static_cast<unsigned>(characters[0]));
    EXPECT_NE(text.find(first), std::string::npos);
    EXPECT_EQ(count_of(text, "/uni52B3 "), 2);  // its procedure and its code
    // The glyph squares stand on the font's descent; the note on its baseline.
    EXPECT_NE(text.find(std::to_string(font.descent() * 24 / 1000)), std::string::npos);
    // Ts sets the text rise; it must be back at 0 for the note to stand on its baseline.
    EXPECT_NE(text.find("0 Ts\n"), std::string::npos);
}

// Chinese after an outlined text is filled, as the PostScript pages show it,
// not stroked with the outline's thin line; a character beyond the Basic
// Multilingual Plane maps back to its surrogate pair.
TEST_F(PdfDeviceTest, CharactersOfAFontAreFilledAfterAnOutlinedTextAndMapBeyondTheFirstPlane) {
    SKIP_WITHOUT_CJK_FONT();
    FontOrError opened = testing::open_font(testing::cjk_font_file);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FontSource>>(opened));
    PdfDevice from_font{writer_, PageSetup{}, std::get<std::unique_ptr<FontSource>>(opened).get()};
    from_font.begin_document({"2000"});
    from_font.begin_page(Orientation::landscape);
    // Two rounds, so that the change back from filled characters to an outlined text and on to
    // filled ones is covered too.
    for (int day = 0; day < 2; ++day) {
        from_font.draw_text(0, 100 * day, {25, FontWeight::bold, true}, "14");
        from_font.move_to(100, 100 * day);
        from_font.show_glyphs(two_glyphs);
        from_font.draw_font_text(200, 100 * day, 40, Ink::black, U"\U00020B9F");
    }
    from_font.end_page();
    from_font.end_document();
    const std::string text = all_objects();
    const std::size_t page = text.find("(14)Tj");
    ASSERT_NE(page, std::string::npos);
    // Looks at each outlined text in turn; the increment moves past the one just found.
    for (std::size_t at = page; (at = text.find("(14)Tj", at)) != std::string::npos; ++at) {
        // Glyphs are shown as hex strings, which end in an angle bracket, so this cannot be the
        // outlined text itself.
        const std::size_t chinese = text.find(">Tj", at);
        const std::size_t filled = text.find("0 Tr\n", at);
        EXPECT_LT(filled, chinese);
    }
    EXPECT_EQ(count_of(text, "/u020B9F "), 2);  // its procedure and its code
    // U+20B9F less 10000 is 10B9F in hex: the upper part 42 gives d842 and the lower ten bits 39f
    // give df9f.
    EXPECT_EQ(count_of(text, "<d842df9f>"), 1);
}

TEST_F(PdfDeviceTest, DocumentInformationCarriesTheRunsTime) {
    // 1798761600 seconds after the start of 1970 is midnight UTC on 1 January 2027, the date
    // expected below.
    device.begin_document({.subject = "May 2027", .created = 1798761600});
    device.begin_page(Orientation::landscape);
    device.end_page();
    device.end_document();
    const std::string text = all_objects();
    EXPECT_NE(text.find("/Title(Chinese Calendar of May 2027)"), std::string::npos);
    // Cut off after the name, so that the test does not depend on what follows it.
    EXPECT_NE(text.find("/Creator(Moonleaf "), std::string::npos);
    EXPECT_NE(text.find("/CreationDate(D:20270101000000Z)"), std::string::npos);
    // The default sheet of 2475 by 3507 dots at 0.24 points a dot.
    EXPECT_NE(text.find("/MediaBox[0 0 594 841.68]"), std::string::npos);
}

}  // namespace
}  // namespace moonleaf
