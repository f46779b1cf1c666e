// Pages drawn from a real font: PostScript embeds each character used once as
// an outline glyph that Ghostscript renders as FreeType does, PCL prints
// FreeType's rasters at the size asked, Chinese notes print, and a font that
// cannot be read changes nothing but a warning.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "devices/character_collector.h"
#include "devices/pcl_device.h"
#include "devices/postscript_device.h"
#include "driver/run_pages.h"
#include "driver/run_settings.h"
#include "fonts/font_source.h"
#include "layouts/lunar_heading.h"
#include "layouts/month_page.h"
#include "model/day_span.h"
#include "pcl_reader.h"
#include "postscript_capture.h"
#include "support/cjk_font.h"
#include "support/day_notes_by_hand.h"
#include "support/fake_platform.h"
#include "support/ghostscript.h"
#include "support/recording_device.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using namespace std::string_literals;
using testing::cjk_font_file;
using testing::run_moonleaf;
using testing::RunOptions;

const FontSource& cjk_font() {
    static const std::unique_ptr<FontSource> font = [] {
        FontOrError opened = testing::open_font(cjk_font_file);
        return std::move(std::get<std::unique_ptr<FontSource>>(opened));
    }();
    return *font;
}

// The characters that the month page of October 2025 draws.
std::u32string month_page_characters() {
    CharacterCollector collector;
    const auto notes = std::make_unique<DayNotes>();
    print_month_page(collector, PageContext{testing::starting_style(), &cjk_font()}, {month_days(2025, 10, *notes)});
    return collector.characters();
}

std::uint8_t glyph_of(char32_t character) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g)
        if (glyph_table[g].character == character) return static_cast<std::uint8_t>(g);
    return 0;
}

// A dot square of FreeType's rendering of the character, the character's
// origin the font's descent above the square's bottom: 1 for ink.
std::vector<double> freetype_square(char32_t character, int side) {
    const CharacterRaster r = cjk_font().raster(character, side);
    std::vector<double> square(static_cast<std::size_t>(side * side), 0.0);
    const int baseline = side - (cjk_font().descent() * side + 500) / 1000;
    for (int i = 0; i < r.height; ++i)
        for (int j = 0; j < r.width; ++j) {
            const int row = baseline - r.top + i;
            const int column = r.left + j;
            if (row >= 0 && row < side && column >= 0 && column < side && r.ink(i, j))
                square[static_cast<std::size_t>(row * side + column)] = 1.0;
        }
    return square;
}

double correlation(const std::vector<double>& a, const std::vector<double>& b) {
    const double n = static_cast<double>(a.size());
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sa += a[i], sb += b[i], saa += a[i] * a[i], sbb += b[i] * b[i], sab += a[i] * b[i];
    }
    const double cov = sab - sa * sb / n;
    const double var = (saa - sa * sa / n) * (sbb - sb * sb / n);
    return var > 0 ? cov / std::sqrt(var) : 0.0;
}

// Every character of a month page, drawn by the PostScript device as a large
// square and rendered by Ghostscript at 300 dpi, matches FreeType's own
// rendering of it at that size; a shift of a dot or two is the renderers'
// rounding, not a fault.
TEST(FontPages, GhostscriptRendersEveryGlyphAsFreeTypeDoes) {
    SKIP_WITHOUT_CJK_FONT();
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    constexpr int side = 96;
    const std::u32string characters = month_page_characters();
    ASSERT_GT(characters.size(), 10u);

    testing::FakePlatform platform;
    std::string document;
    {
        OutputWriter out(platform.standard_output_descriptor(), platform);
        PostScriptDevice device(out, {Sheet{}, false, side}, &cjk_font());
        device.set_origin(0, 0);
        device.begin_document({"glyphs", false, false, 0, characters});
        device.begin_page(Orientation::portrait);
        // The lunar marks as glyph squares, the headings' characters as text
        // standing on the same baseline.
        for (std::size_t i = 0; i < characters.size(); ++i) {
            const int x = 150 + static_cast<int>(i % 14) * 150;
            const int y = 3200 - static_cast<int>(i / 14) * 150;
            const std::uint8_t glyph[] = {glyph_of(characters[i]), 0};
            if (glyph[0] != 0) {
                device.move_to(x, y);
                device.show_glyphs(glyph);
            } else {
                device.draw_font_text(x, y + (cjk_font().descent() * side + 500) / 1000, side, Ink::black,
                                      characters.substr(i, 1));
            }
        }
        device.end_page();
        device.end_document();
        out.flush();
        document = platform.output();
    }
    const testing::RenderedDocument rendered = testing::render_postscript(document, 300);
    ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
    ASSERT_EQ(rendered.pages.size(), 1u);
    const testing::GrayPage& page = rendered.pages[0];
    // Each square against FreeType's rendering of every character: its own
    // comes out close, and closer than any other.
    std::vector<std::vector<double>> expected;
    for (const char32_t c : characters) expected.push_back(freetype_square(c, side));
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == U' ') continue;
        const int x = 150 + static_cast<int>(i % 14) * 150;
        const int y = 3200 - static_cast<int>(i / 14) * 150;
        std::vector<double> best(characters.size(), -1.0);
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                std::vector<double> shown(static_cast<std::size_t>(side * side));
                for (int row = 0; row < side; ++row)
                    for (int column = 0; column < side; ++column)
                        shown[static_cast<std::size_t>(row * side + column)] =
                            1.0 - page.at(x + column + dx, page.height - (y + side) + row + dy) / 255.0;
                for (std::size_t k = 0; k < characters.size(); ++k)
                    best[k] = std::max(best[k], correlation(expected[k], shown));
            }
        const auto closest = static_cast<std::size_t>(std::max_element(best.begin(), best.end()) - best.begin());
        EXPECT_EQ(closest, i) << "U+" << std::hex << static_cast<int>(characters[i]);
        EXPECT_GT(best[i], 0.8) << "U+" << std::hex << static_cast<int>(characters[i]);
    }
}

std::string noto(const std::string& face = "") { return face.empty() ? cjk_font_file : cjk_font_file + ":" + face; }

// A note in Chinese, with Latin-1 in it, and the lunar marks: the document
// holds each character's glyph once, keeps its lines short, passes
// Ghostscript, and gives the text back to text extraction.
TEST(FontPages, PostScriptEmbedsEachCharacterOnceAndNotesPrintInChinese) {
    SKIP_WITHOUT_CJK_FONT();
    RunOptions options;
    options.files["notes.ini"] = "10/01 国庆节\nL08/15 中秋节 Fête\n10/20 Harvest\n";
    const auto with_font = run_moonleaf({"-p", "-y", "2025", "-m", "10", "-r", "notes.ini", "-f", noto()}, options);
    const auto without = run_moonleaf({"-p", "-y", "2025", "-m", "10", "-r", "notes.ini"}, options);
    ASSERT_EQ(with_font.status, 0);
    EXPECT_EQ(with_font.err, "");  // the font prints what Latin-1 cannot: no warning of "?"
    const std::string& ps = with_font.out;

    std::size_t longest = 0;
    for (std::size_t start = 0, end; start < ps.size(); start = end + 1) {
        end = ps.find('\n', start);
        if (end == std::string::npos) end = ps.size();
        longest = std::max(longest, end - start);
    }
    EXPECT_LE(longest, 255u);
    for (const char* name : {"/uni4E2D{", "/uni79CB{", "/uni8282{", "/uni521D{", "/uni00EA{"})
        EXPECT_EQ(testing::count_of(ps, name), 1) << name;  // 中 秋 节 初 ê
    EXPECT_EQ(testing::count_of(ps, "%%BeginResource: font MoonleafCJK"), 1);
    EXPECT_LE(ps.size(), without.out.size() + 60 * 1024);
    EXPECT_EQ(testing::count_of(ps, "(Harvest)S"), 1);  // a Latin-1 note keeps Helvetica

    if (!testing::ghostscript_available()) return;
    const testing::ExtractedText text = testing::extract_postscript_text(ps);
    ASSERT_TRUE(text.run.clean()) << text.run.messages;
    for (const char* shown : {"国庆节", "中秋节 Fête", "寒露", "初十"}) EXPECT_NE(text.text.find(shown), std::string::npos) << shown;
}

// The wall-calendar file of the README reads cleanly after the festivals and
// the holidays, and gives what it promises: the sheet, the red, the font and
// the notes in Chinese, the family's from the README's family file. It holds
// settings only: a text calendar, which none of them touch, is the same
// with it as without it.
TEST(FontPages, TheWallCalendarFileReadsCleanly) {
    const std::string wall = MOONLEAF_SOURCE_DIR "/data/wall-calendar.ini";
    EXPECT_EQ(run_moonleaf({"-a", "-y", "2025", "-m", "0", "-r", wall}).out,
              run_moonleaf({"-a", "-y", "2025", "-m", "0"}).out);
    SKIP_WITHOUT_CJK_FONT();
    RunOptions family;
    family.files["family.ini"] = "# Our family\nL08/27 奶奶八十大寿\n";
    const auto run = run_moonleaf({"-p", "-y", "2025", "-m", "10", "-r", MOONLEAF_SOURCE_DIR "/data/festivals.ini", "-r",
                                   MOONLEAF_SOURCE_DIR "/data/holidays-cn.ini", "-r", wall, "-r", "family.ini"},
                                  family);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(testing::count_of(run.out, "%%DocumentMedia: A4 "), 1);
    EXPECT_EQ(testing::count_of(run.out, "%%BeginResource: font MoonleafCJK"), 1);
    EXPECT_GT(testing::count_of(run.out, ")R\n"), 0);  // red numbers
    if (!testing::ghostscript_available()) return;
    const testing::ExtractedText text = testing::extract_postscript_text(run.out);
    ASSERT_TRUE(text.run.clean()) << text.run.messages;
    EXPECT_NE(text.text.find("奶奶八十大寿"), std::string::npos);  // 18 October, the 27th of the eighth month
    EXPECT_NE(text.text.find("国庆节"), std::string::npos);       // the official holidays' names
}

// More than 256 characters take a second font; every one is still defined once.
TEST(FontPages, ManyCharactersSpreadOverSeveralFonts) {
    SKIP_WITHOUT_CJK_FONT();
    std::string notes;
    char32_t c = U'\u4E00';
    for (int day = 1; day <= 30; ++day) {
        std::u32string text;
        for (int k = 0; k < 12; ++k) text.push_back(c++);
        std::string utf8;
        for (const char32_t ch : text) {
            utf8 += static_cast<char>(0xE0 | (ch >> 12));
            utf8 += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (ch & 0x3F));
        }
        notes += (day < 10 ? "06/0" : "06/") + std::to_string(day) + " " + utf8 + "\n";
    }
    RunOptions options;
    options.files["notes.ini"] = notes;
    const auto run = run_moonleaf({"-p", "-y", "2025", "-m", "6", "-r", "notes.ini", "-f", noto()}, options);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(testing::count_of(run.out, "%%BeginResource: font MoonleafCJK"), 2);
    EXPECT_EQ(testing::count_of(run.out, "/uni4E00{"), 1);
    const std::string body = run.out.substr(run.out.find("%%EndProlog"));
    EXPECT_GT(testing::count_of(body, " /MoonleafCJK1 "), 0);
    if (!testing::ghostscript_available()) return;
    const testing::GhostscriptRun gs = testing::interpret_postscript(run.out);
    EXPECT_TRUE(gs.clean()) << gs.messages;
    EXPECT_EQ(gs.pages, 1);
}

// What the reader paints where a glyph square stands, against FreeType's
// rendering at the page's glyph size: upright on portrait pages, and turned
// back upright from the quarter turn on landscape ones.
TEST(FontPages, PclRastersAreFreeTypesAtTheGlyphSize) {
    SKIP_WITHOUT_CJK_FONT();
    for (const bool landscape : {false, true}) {
        for (const int side : {24, 60}) {
            testing::FakePlatform platform;
            OutputWriter out(platform.standard_output_descriptor(), platform);
            const PageSetup setup{Sheet{}, landscape, side};
            PclDevice device(out, setup, &cjk_font());
            device.set_origin(0, 0);
            device.begin_document({"glyphs"});
            device.begin_page(landscape ? Orientation::landscape : Orientation::portrait);
            const std::uint8_t glyphs[] = {glyph_of(U'霜'), glyph_of(U'降'), 0};
            device.move_to(400, 600);
            device.show_glyphs(glyphs);
            device.end_page();
            device.end_document();
            out.flush();
            const testing::PclDocument doc = testing::read_pcl(platform.output());
            ASSERT_TRUE(doc.ok()) << doc.error;
            ASSERT_EQ(doc.pages.size(), 1u);
            const testing::PclPage& page = doc.pages[0];
            ASSERT_EQ(page.rasters.size(), 2u);
            EXPECT_EQ(page.rasters[0].row_count(), side);
            for (int k = 0; k < 2; ++k) {
                const std::vector<double> expected = freetype_square(k == 0 ? U'霜' : U'降', side);
                const int left = 400 + k * (side + 2) - pcl_left_offset;
                const int top = device.page_top() - (600 + side);
                int mismatches = 0;
                for (int row = 0; row < side; ++row)
                    for (int column = 0; column < side; ++column)
                        mismatches += page.ink(left + column + (landscape ? 1 : 0), top + row) !=
                                      (expected[static_cast<std::size_t>(row * side + column)] > 0.5);
                EXPECT_EQ(mismatches, 0) << "landscape " << landscape << " side " << side << " glyph " << k;
            }
        }
    }
}

TEST(FontPages, PclNotesPrintFromTheFont) {
    SKIP_WITHOUT_CJK_FONT();
    RunOptions options;
    options.files["notes.ini"] = "10/01 国庆节\n10/20 Harvest\n";
    const auto run = run_moonleaf({"-l", "-y", "2025", "-m", "10", "-r", "notes.ini", "-f", noto()}, options);
    ASSERT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    const testing::PclDocument doc = testing::read_pcl(run.out);
    ASSERT_TRUE(doc.ok()) << doc.error;
    const testing::PclPage& page = doc.pages.at(0);
    // 31 lunar marks of two characters in the squares of a wall calendar's
    // 48 dots, which a font brings; a raster of its own for each character
    // of the note and the headings.
    int squares = 0, others = 0;
    for (const testing::PclRaster& r : page.rasters) (r.row_count() == 48 && r.row_bytes == 6 ? squares : others)++;
    EXPECT_EQ(squares, 62);
    const DaySpan october = month_days(2025, 10, no_day_notes());
    const std::u32string texts = U"国庆节" + lunar_years_heading(october.front(), october.back(), ChineseScript::simplified) +
                               lunar_months_heading(october, ChineseScript::simplified);
    EXPECT_EQ(others, std::count_if(texts.begin(), texts.end(), [](char32_t c) { return c != U' '; }));
    EXPECT_EQ(std::count_if(page.texts.begin(), page.texts.end(), [](const testing::PclText& t) { return t.text == "Harvest"; }), 1);
}

// The same font through "Font:" in a resource file, or a font that cannot be
// used: a warning naming it, the document of a run without a font, and
// status 2, as for a -r file that cannot be read.
TEST(FontPages, AFontThatCannotBeReadLeavesTodaysDocument) {
    const std::string latin_only = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        std::string font, message;
    };
    std::vector<Case> cases = {{"missing.ttc", "cannot read font missing.ttc"}};
    if (testing::cjk_font_installed()) cases.push_back({noto("99"), "font " + cjk_font_file + " has no face 99"});
    if (std::filesystem::exists(latin_only)) cases.push_back({latin_only, "font " + latin_only + " has no Chinese characters"});
    RunOptions pinned;
    pinned.environment["SOURCE_DATE_EPOCH"] = "1798761600";  // the PDF's creation time
    for (const char* mode : {"-p", "-l", "-P"}) {
        const auto plain = run_moonleaf({mode, "-y", "2025", "-m", "10"}, pinned);
        for (const Case& c : cases) {
            for (const bool by_key : {false, true}) {
                RunOptions options = pinned;
                options.files["font.ini"] = "Font: " + c.font + "  # the family's font\n";
                const auto run = by_key ? run_moonleaf({mode, "-y", "2025", "-m", "10", "-r", "font.ini"}, options)
                                        : run_moonleaf({mode, "-y", "2025", "-m", "10", "-f", c.font}, pinned);
                EXPECT_EQ(run.status, 2) << c.font;
                EXPECT_EQ(run.err, "moonleaf: " + c.message + "; drawing the built-in glyphs\n");
                EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
                EXPECT_TRUE(run.out == plain.out) << mode << " " << c.font;
            }
        }
    }
    // The text calendars draw nothing from a font, and say nothing of one.
    const auto text = run_moonleaf({"-a", "-y", "2025", "-m", "10", "-f", "missing.ttc"});
    EXPECT_EQ(text.status, 0);
    EXPECT_EQ(text.err, "");
    EXPECT_EQ(text.out, run_moonleaf({"-a", "-y", "2025", "-m", "10"}).out);
}

// A note beyond Latin-1 goes to the font whole, wrapped between its
// characters onto the cell's free lines; a Latin-1 note stays Helvetica;
// without a font the Latin-1 text with "?" is drawn.
TEST(FontPages, NotesBeyondLatin1GoToTheFontWhole) {
    SKIP_WITHOUT_CJK_FONT();
    auto notes = std::make_unique<DayNotes>();
    testing::add_note(*notes, 10, 1, {"Mid 中秋", false});
    testing::add_note(*notes, 10, 2, {"Plain", false});
    // Too long for one line of the cell: wrapped between its characters.
    testing::add_note(*notes, 10, 3, {"二十四节气二十四节气二十四节气二十四节气", false});
    for (const bool with_font : {false, true}) {
        testing::RecordingDevice device;
        draw_month_cells(device, PageContext{testing::starting_style(), with_font ? &cjk_font() : nullptr},
                         month_page_style(testing::starting_style().month_cells()), month_days(2025, 10, *notes));
        std::vector<std::string> texts;
        std::vector<std::u32string> font_texts;
        for (const testing::DeviceCall& call : device.calls()) {
            if (call.op == testing::Op::draw_text) texts.push_back(call.text);
            if (call.op == testing::Op::font_text) font_texts.push_back(call.characters);
        }
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Plain"), 1);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "Mid ??"), with_font ? 0 : 1);
        ASSERT_EQ(font_texts.size(), with_font ? 3u : 0u);
        if (!with_font) continue;
        EXPECT_EQ(font_texts[0], U"Mid 中秋");
        EXPECT_EQ(font_texts[1] + font_texts[2], U"二十四节气二十四节气二十四节气二十四节气");
        for (const std::u32string& line : {font_texts[1], font_texts[2]})
            EXPECT_LE(static_cast<int>(line.size()) * 33, testing::starting_style().month_cells().size.width - 20);
    }
}

}  // namespace
}  // namespace moonleaf
