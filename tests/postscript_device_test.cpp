#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/output_writer.h"
#include "devices/drawing_device.h"
#include "devices/postscript_device.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "postscript_capture.h"
#include "support/fake_platform.h"
#include "support/ghostscript.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using testing::count_of;
using testing::lines_of;

// Gives the shared fixture a suite name of its own. GoogleTest builds a new fixture for each test,
// so page numbers, the selected font and the output start afresh.
class PostScriptDeviceTest : public testing::PostScriptOutputTest {};

const char* const expected_prolog_head =
    "%!PS-Adobe-2.0\n"
    "%%Title: Chinese Calendar of March 1993\n"
    "%%Creator: Moonleaf 1.1\n"
    "%%Author: Moonleaf calendar producer\n"
    "%%Pages: (atend)\n"
    "%%Orientation: Landscape\n"
    "%%For: \n"
    "%%EndComments\n"
    "/xdf{exch def}def /bdf{bind def}def\n"
    "/m{0.24 mul exch 0.24 mul exch moveto}bdf\n"
    "/SF{/b xdf/s xdf b 0 gt{/Helvetica-Bold}{/Helvetica}\n"
    " ifelse findfont s scalefont setfont}bdf\n"
    "/S{show}def/O{true charpath\n"
    "gsave 0.01 setlinewidth stroke grestore}def\n"
    "/F{/h xdf/w xdf/y xdf/x xdf\n"
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul\n"
    "rlineto w 0.24 mul neg 0 rlineto closepath\n"
    "0.98 setgray fill grestore}def\n"
    "/L{/h xdf/w xdf/y xdf/x xdf\n"
    "gsave newpath x y m w 0.24 mul 0 rlineto 0 h 0.24 mul\n"
    "rlineto w 0.24 mul neg 0 rlineto closepath\n"
    "fill grestore}def\n"
    "/C{gsave currentpoint translate\n"
    "5.760000 dup scale 24 24 true[24 0 0 -24 0 24]}def\n"
    "/c{imagemask grestore 5.760000 0 rmoveto}def\n"
    "/z01{C{<";

TEST_F(PostScriptDeviceTest, PrologLinesAndTitle) {
    device().begin_document({"March 1993"});
    const std::string out = output();
    EXPECT_EQ(out.substr(0, std::string(expected_prolog_head).size()), expected_prolog_head);
    EXPECT_TRUE(out.ends_with(">}c}def\n%%EndProlog\n"));
}

TEST_F(PostScriptDeviceTest, GlyphScaleFollowsGlyphSize) {
    // Must come before the first device() call, which copies the settings into the page setup; a
    // later change would not reach the device. The expected scale is 30 * 0.24 = 7.2.
    settings.glyph_size = 30;
    device().begin_document({});
    const std::string out = output();
    EXPECT_NE(out.find("\n7.200000 dup scale 24 24 true[24 0 0 -24 0 24]}def\n"), std::string::npos);
    EXPECT_NE(out.find("\n/c{imagemask grestore 7.200000 0 rmoveto}def\n"), std::string::npos);
}

// Accepts lower-case digits only, as "%02x" prints them. Empty text passes too, so the caller
// checks the lengths separately.
bool all_hex(const std::string& text) {
    return text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

// Every glyph of the table becomes a procedure named by its number, its bitmap
// in two lines of 36 bytes.
TEST_F(PostScriptDeviceTest, OneImagemaskProcedurePerGlyph) {
    device().begin_document({});
    const std::vector<std::string> lines = lines_of(output());
    int procedures = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        const std::string& head = lines[i];
        if (!head.starts_with("/z")) continue;
        ++procedures;
        char name[16];
        std::snprintf(name, sizeof name, "/z%02x{C{<", procedures);
        ASSERT_TRUE(head.starts_with(name)) << head;
        const std::string first = head.substr(std::strlen(name));
        const std::string& tail = lines[i + 1];
        ASSERT_TRUE(tail.ends_with(">}c}def")) << tail;
        const std::string second = tail.substr(0, tail.size() - 7);
        EXPECT_EQ(first.size(), 72u);
        EXPECT_EQ(second.size(), 72u);
        EXPECT_TRUE(all_hex(first) && all_hex(second)) << head;
        std::string hex;
        char pair[3];
        for (std::uint8_t byte : glyph_bitmaps[static_cast<std::size_t>(procedures)]) {
            std::snprintf(pair, sizeof pair, "%02x", byte);
            hex += pair;
        }
        EXPECT_EQ(first + second, hex) << "glyph " << procedures;
    }
    EXPECT_EQ(procedures, 67);
    EXPECT_EQ(count_of(output(), "{C{<"), 67);
}

// The two-pages-a-week desk document is portrait, and its pages say nothing
// of their own; a landscape page among them would.
TEST_F(PostScriptDeviceTest, PortraitDocumentSaysSo) {
    settings.desk = DeskMode::all_pages;
    device().begin_document({"May 2000"});
    device().begin_page(Orientation::portrait);
    device().end_page();
    device().begin_page(Orientation::landscape);
    device().end_page();
    const std::string out = output();
    const std::string header = out.substr(0, out.find("%%EndComments\n"));
    EXPECT_EQ(count_of(header, "\n%%Orientation: Portrait\n"), 1) << header;
    EXPECT_EQ(count_of(out, "%%Orientation: Landscape"), 0);
    EXPECT_NE(out.find("%%Page: 1 0\nsave 12 0 SF"), std::string::npos);
    EXPECT_NE(out.find("%%Page: 2 1\n%%PageOrientation: Landscape\nsave 594 0 translate 90 rotate\n"),
              std::string::npos);
}

// The document's pages are landscape: a portrait page among them says so.
TEST_F(PostScriptDeviceTest, PagesAreNumberedAndCountedInTheTrailer) {
    device().begin_page(Orientation::landscape);
    device().end_page();
    device().begin_page(Orientation::portrait);
    device().end_page();
    device().begin_page(Orientation::landscape);
    device().end_page();
    device().end_document();
    EXPECT_EQ(output(),
              "%%Page: 1 0\nsave 594 0 translate 90 rotate\n12 0 SF 0 0 m\nrestore showpage\n"
              "%%Page: 2 1\n%%PageOrientation: Portrait\nsave 12 0 SF 0 0 m\nrestore showpage\n"
              "%%Page: 3 2\nsave 594 0 translate 90 rotate\n12 0 SF 0 0 m\nrestore showpage\n"
              "%%Trailer\n%%Pages: 3\n\x04");
    EXPECT_EQ(device().page_count(), 3);
}

// Landscape pages turn about the sheet's width in points, rounded to a whole one.
TEST(PostScriptLandscapePage, TurnsAboutThePaperWidth) {
    const struct {
        int paper_width;
        const char* points;
    } cases[] = {{2475, "594"}, {2500, "600"}, {2477, "594"}, {2479, "595"}, {100, "24"}, {1, "0"}};
    for (const auto& c : cases) {
        testing::FakePlatform platform;
        OutputWriter out(platform.standard_output_descriptor(), platform);
        PageSetup page;
        page.sheet.width = c.paper_width;
        PostScriptDevice postscript(out, page);
        postscript.begin_page(Orientation::landscape);
        out.flush();
        EXPECT_EQ(platform.output(), std::string("%%Page: 1 0\nsave ") + c.points + " 0 translate 90 rotate\n12 0 SF 0 0 m\n")
            << c.paper_width;
    }
}

// A font is selected only when the size or the weight changes; begin_page
// leaves 12-point regular selected.
TEST_F(PostScriptDeviceTest, FontSelectedOnlyOnChange) {
    device().set_origin(0, 0);
    device().begin_page(Orientation::landscape);
    device().draw_text(1, 2, {12}, "a");
    device().draw_text(1, 2, {25}, "b");
    device().draw_text(1, 2, {25}, "c");
    // Outlining changes the closing operator from S to O but is no part of the font, so the plain
    // bold text after it needs no new SF.
    device().draw_text(1, 2, {25, FontWeight::bold, true}, "d");
    device().draw_text(1, 2, {25, FontWeight::bold}, "e");
    device().draw_text(1, 2, {8, FontWeight::bold}, "f");
    // The new page selects 12-point regular again, so "g" needs its own SF although "f" used the
    // same font just before.
    device().begin_page(Orientation::landscape);
    device().draw_text(1, 2, {8, FontWeight::bold}, "g");
    device().draw_text(1, 2, {12}, "h");
    const std::string page_head = "save 594 0 translate 90 rotate\n12 0 SF 0 0 m\n";
    EXPECT_EQ(output(), "%%Page: 1 0\n" + page_head +
                            "1 2 m (a)S\n"
                            "25 0 SF\n1 2 m (b)S\n"
                            "1 2 m (c)S\n"
                            "25 1 SF\n1 2 m (d)O\n"
                            "1 2 m (e)S\n"
                            "8 1 SF\n1 2 m (f)S\n"
                            "%%Page: 2 1\n" + page_head +
                            "8 1 SF\n1 2 m (g)S\n"
                            "12 0 SF\n1 2 m (h)S\n");
}

// Every text goes out as a PostScript string: what would end it or start an
// escape gets a backslash, a control byte (^D would end the job) a blank, and
// Latin-1 letters stay as they are.
TEST_F(PostScriptDeviceTest, TextsAreSafePostScriptStrings) {
    struct Case {
        std::string_view text;
        std::string_view body;
    };
    // The worst case for length: all 32 characters need a backslash, which makes 64. The table
    // below holds views of this string and of longest_body, so both must be complete before it is
    // built.
    const std::string longest_note = std::string(16, '(') + std::string(8, '\\') + std::string(8, ')');
    std::string longest_body;
    for (int i = 0; i < 16; ++i) longest_body += "\\(";
    for (int i = 0; i < 8; ++i) longest_body += "\\\\";
    for (int i = 0; i < 8; ++i) longest_body += "\\)";
    const Case cases[] = {
        {"", ""},
        {"Spring Festival", "Spring Festival"},
        {"(birthday)", "\\(birthday\\)"},
        {"a(b)c\\d", "a\\(b\\)c\\\\d"},
        {") show (", "\\) show \\("},
        {"end\\", "end\\\\"},
        {std::string_view("a\x04\x1b\0b", 5), "a   b"},
        {"\x7f\x80\x9f\t\n", "     "},
        {"Jos\xe9 \xa0\xff", "Jos\xe9 \xa0\xff"},
        {longest_note, longest_body},
    };
    device().set_origin(0, 0);
    device().begin_page(Orientation::portrait);
    for (const Case& c : cases) {
        // output() returns the whole text so far, so its size beforehand marks where this case
        // begins. No SF is expected, since begin_page has already selected 12-point regular.
        const std::size_t before = output().size();
        device().draw_text(1, 2, {12}, c.text);
        EXPECT_EQ(output().substr(before), "1 2 m (" + std::string(c.body) + ")S\n") << c.text;
    }
}

// Positions get the origin added, sizes do not; glyph calls and moves run on
// one line.
TEST_F(PostScriptDeviceTest, MovesBoxesAndGlyphsCarryTheOrigin) {
    device().set_origin(300, 100);
    const std::uint8_t eleventh_month[] = {0x0a, 0x01, 0x0c, 0};
    device().fill_box(0, -25, 2912, 2);
    device().shade_box(416, 333, 416, 333);
    device().move_to(149, 276);
    device().show_glyphs(eleventh_month);
    // Cancels the origin exactly, giving "0 0 m". It stays on the glyphs' line, and the font
    // change that follows goes on there too.
    device().move_to(-300, -100);
    device().draw_text(2756, -25, {6}, "Moonleaf,1993");
    EXPECT_EQ(output(),
              "300 75 2912 2 L\n"
              "716 433 416 333 F\n"
              "449 376 m z0a z01 z0c 0 0 m "
              "6 0 SF\n3056 75 m (Moonleaf,1993)S\n");
    // The device's state keeps the position as the caller gave it, without the origin: 2756 here,
    // though 3056 was written.
    EXPECT_EQ(device().state().current_x, 2756);
    EXPECT_EQ(device().state().current_y, -25);
}

// No line passes 255 characters: a run of glyphs or moves is broken between
// two words, a string that would not fit starts a new line, and one longer
// than a line goes on after a backslash and a line end, which the string does
// not keep; a figure repeated after a long line gets a line of its own.
TEST_F(PostScriptDeviceTest, LinesStayWithinTheirLongestLength) {
    // One glyph call, "z2b ", takes four bytes, so 120 of them need 480 and cannot fit on one
    // line.
    std::vector<std::uint8_t> many_glyphs(120, 0x2b);
    many_glyphs.push_back(0);
    std::string long_text;
    // The 40 repeats make 550 characters, and 670 once the two parentheses and the backslash in
    // each are escaped.
    for (int i = 0; i < 40; ++i) long_text += "Moon(leaf)\\" + std::to_string(i) + " ";
    device().begin_document({"1993"});
    for (int page = 0; page < 2; ++page) {
        device().begin_page(Orientation::portrait);
        device().set_origin(300, 100);
        // A move such as "1300 2100 m " takes 12 bytes, so 30 of them also run past one line.
        for (int i = 0; i < 30; ++i) device().move_to(1000 + i, 2000);
        device().show_glyphs(many_glyphs.data());
        device().draw_text(10, 1500, {2}, long_text);
        device().move_to(10, 1400);
        device().show_glyphs(many_glyphs.data());
        device().draw_text(10, 1300, {2}, "short");
        // 23 moves of 11 bytes fill a line to 253 before the repeated figure.
        for (int i = 0; i < (page == 0 ? 0 : 23); ++i) device().move_to(i, 1200);
        device().draw_figure({1}, [&] {
            device().fill_box(0, 0, 1000, 2);
            device().draw_text(10, 1100, {2}, "figure");
        });
        device().end_page();
    }
    device().end_document();
    const std::string document = output();
    std::size_t longest = 0;
    for (const std::string& line : lines_of(document)) longest = std::max(longest, line.size());
    EXPECT_LE(longest, 255u);
    EXPECT_GE(longest, 240u);  // the lines are filled, not broken early
    EXPECT_EQ(count_of(document, "z2b "), 4 * 120);
    // This is the move to 10, 1400 with the origin of 300, 100 added, not the long text drawn at
    // 1500.
    EXPECT_NE(document.find("\n310 1500 m z2b "), std::string::npos);
    EXPECT_EQ(count_of(document, "310 1400 m (short)S\n"), 2);
    // One box per page. The leading line end proves that the second one was not joined to the 253
    // bytes of moves before it.
    EXPECT_EQ(count_of(document, "\n300 100 1000 2 L\n"), 2);
    // The long string, its continuations taken out, is the text escaped.
    const std::size_t start = document.find("(Moon");
    std::string body = document.substr(start + 1, document.find(")S\n", start) - start - 1);
    EXPECT_GT(body.size(), 255u);
    // The text itself holds no line end, so a backslash followed by one can only be a
    // continuation.
    for (std::size_t at; (at = body.find("\\\n")) != std::string::npos;) body.erase(at, 2);
    std::string escaped;
    for (const char c : long_text) escaped += (c == '(' || c == ')' || c == '\\') ? std::string("\\") + c : std::string(1, c);
    EXPECT_EQ(body, escaped);
    // An extra check inside the test, not a skip, so the byte checks count without Ghostscript.
    // Repeat 39 is the last, which shows that the string survives to its end.
    if (testing::ghostscript_available()) {
        const auto text = testing::extract_postscript_text(document);
        EXPECT_TRUE(text.run.clean()) << text.run.messages;
        EXPECT_NE(text.text.find("Moon(leaf)\\39"), std::string::npos) << text.text;
    }
}

// Ghostscript takes a document that uses every operation: outlined and filled
// text, both boxes, glyphs, landscape and portrait pages and the end-of-job byte.
TEST_F(PostScriptDeviceTest, GhostscriptInterpretsEveryOperation) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    // The first two glyphs and the last one of the table; the 0 ends the list.
    const std::uint8_t glyphs[] = {1, 2, 67, 0};
    device().begin_document({"1993"});
    for (Orientation orientation : {Orientation::landscape, Orientation::portrait}) {
        device().begin_page(orientation);
        device().draw_text(100, 200, {25, FontWeight::bold, true}, "31");
        device().draw_text(100, 100, {8}, "a(b)c\\d\x04");
        device().fill_box(0, 0, 1000, 2);
        device().shade_box(0, 0, 416, 333);
        device().move_to(149, 276);
        device().show_glyphs(glyphs);
        device().draw_text(-10, -25, {6}, "Moonleaf,1993");
        device().end_page();
    }
    device().end_document();
    const testing::GhostscriptRun run = testing::interpret_postscript(output());
    EXPECT_TRUE(run.clean()) << run.messages;
    EXPECT_EQ(run.pages, 2);
}

}  // namespace
}  // namespace moonleaf
