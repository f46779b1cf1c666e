// The pages' Chinese as a family in Taiwan or in China reads it: traditional
// characters ("Script: traditional", a zh_TW, zh_HK or zh_MO locale) and
// Chinese headings ("Headings: chinese", any zh locale), drawn from a font
// and read back by the consumers of each document: poppler's pdftotext for
// PDF, Ghostscript's txtwrite for PostScript, the project's PCL reader. A key
// wins over the locale; without a font the pages stay as they were, with a
// warning.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "devices/pcl_device.h"
#include "fonts/font_source.h"
#include "pcl_reader.h"
#include "support/cjk_font.h"
#include "support/fake_platform.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::cjk_font_file;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;

constexpr const char* pdftotext = "/usr/bin/pdftotext";

// How a run asks for its pages' Chinese: resource file keys, the locale, or both.
struct Asked {
    const char* label;
    std::string keys;  // the lines of a -r file; empty: none
    std::string locale_variable;
    std::string locale;
};

RunResult run_pages(const std::string& mode, const std::vector<std::string>& rest, const Asked& asked,
                    bool with_font = true) {
    RunOptions options;
    options.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    if (!asked.locale_variable.empty()) options.environment[asked.locale_variable] = asked.locale;
    std::vector<std::string> arguments = {mode};
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    if (!asked.keys.empty()) {
        options.files["pages.ini"] = asked.keys;
        arguments.insert(arguments.end(), {"-r", "pages.ini"});
    }
    if (with_font) arguments.insert(arguments.end(), {"-f", cjk_font_file});
    return run_moonleaf(arguments, options);
}

std::string pdf_text(const std::string& pdf) {
    const testing::TempDir dir;
    const RunResult text = testing::run_command({pdftotext, dir.write("pages.pdf", pdf).string(), "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    return text.out;
}

bool contains(const std::string& text, const std::string& piece) { return text.find(piece) != std::string::npos; }

// The face a run takes from the collection for the script.
const FontSource& cjk_font(ChineseScript script) {
    static const std::unique_ptr<FontSource> faces[] = {
        std::move(std::get<std::unique_ptr<FontSource>>(testing::open_font(cjk_font_file, ChineseScript::simplified))),
        std::move(std::get<std::unique_ptr<FontSource>>(testing::open_font(cjk_font_file, ChineseScript::traditional))),
    };
    return *faces[script == ChineseScript::traditional ? 1 : 0];
}

std::uint8_t glyph_of(char32_t simplified) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g)
        if (glyph_table[g].character == simplified) return static_cast<std::uint8_t>(g);
    return 0;
}

// The raster the PCL device sends for a glyph square on a landscape page,
// drawn from the font in the script.
std::vector<std::uint8_t> pcl_glyph_raster(char32_t simplified, ChineseScript script) {
    testing::FakePlatform platform;
    OutputWriter out(platform.standard_output_descriptor(), platform);
    PclDevice device(out, {Sheet{}, true, 24}, &cjk_font(script));
    device.begin_document({"glyph"});
    device.begin_page(Orientation::landscape);
    device.move_to(400, 600);
    const std::uint8_t glyph[] = {glyph_of(simplified), 0};
    device.show_glyphs(glyph, script);
    device.end_page();
    device.end_document();
    out.flush();
    const testing::PclDocument doc = testing::read_pcl(platform.output(), {.paint = false});
    EXPECT_TRUE(doc.ok() && doc.pages.size() == 1 && doc.pages[0].rasters.size() == 1) << doc.error;
    return doc.ok() && !doc.pages.empty() && !doc.pages[0].rasters.empty() ? doc.pages[0].rasters[0].rows
                                                                             : std::vector<std::uint8_t>{};
}

int rasters_like(const std::string& pcl, const std::vector<std::uint8_t>& rows) {
    const testing::PclDocument doc = testing::read_pcl(pcl, {.paint = false});
    EXPECT_TRUE(doc.ok()) << doc.error;
    int found = 0;
    for (const testing::PclPage& page : doc.pages)
        for (const testing::PclRaster& raster : page.rasters) found += raster.rows == rows;
    return found;
}

// 2026 is the year of the horse (丙午, from 17 February); 驚蟄 falls on 5
// March and 穀雨 on 20 April. Every device draws the characters of the
// script the keys or the locale ask for, and only those.
TEST(PageLanguage, EveryDeviceDrawsTheScriptAsked) {
    SKIP_WITHOUT_CJK_FONT();
    const struct {
        Asked asked;
        bool traditional;
    } cases[] = {
        {{"key", "Script: traditional\n", "", ""}, true},
        {{"key in other case, with a comment", "script:  TRADITIONAL  # for Taipei\n", "", ""}, true},
        {{"Taiwan", "", "LC_MESSAGES", "zh_TW.UTF-8"}, true},
        {{"Hong Kong", "", "LC_ALL", "zh_HK.UTF-8"}, true},
        {{"Macau", "", "LC_MESSAGES", "zh_MO"}, true},
        {{"the key over Taiwan's locale", "Script: simplified\n", "LC_MESSAGES", "zh_TW.UTF-8"}, false},
        {{"the key over China's locale", "Script: traditional\n", "LC_ALL", "zh_CN.UTF-8"}, true},
        {{"China", "", "LC_MESSAGES", "zh_CN.UTF-8"}, false},
        {{"Singapore", "", "LC_MESSAGES", "zh_SG.UTF-8"}, false},
        {{"C", "", "", ""}, false},
    };
    const std::vector<std::string> year = {"-y", "2026", "-m", "0"};
    // The traditional forms, then the simplified.
    const std::vector<std::string> forms[] = {{"驚蟄", "穀雨", "馬年"}, {"惊蛰", "谷雨", "马年"}};
    const bool have_pdftotext = std::filesystem::exists(pdftotext);
    const bool have_ghostscript = testing::ghostscript_available();
    const std::vector<std::uint8_t> pcl_traditional = pcl_glyph_raster(U'惊', ChineseScript::traditional);
    const std::vector<std::uint8_t> pcl_simplified = pcl_glyph_raster(U'惊', ChineseScript::simplified);
    ASSERT_NE(pcl_traditional, pcl_simplified);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked.label);
        const std::vector<std::string>& shown = forms[c.traditional ? 0 : 1];
        const std::vector<std::string>& not_shown = forms[c.traditional ? 1 : 0];
        if (have_pdftotext) {
            const RunResult pdf = run_pages("-P", year, c.asked);
            ASSERT_EQ(pdf.status, 0) << pdf.err;
            EXPECT_EQ(pdf.err, "");
            const std::string text = pdf_text(pdf.out);
            for (const std::string& s : shown) EXPECT_TRUE(contains(text, s)) << "PDF lacks " << s;
            for (const std::string& s : not_shown) EXPECT_FALSE(contains(text, s)) << "PDF shows " << s;
        }
        const RunResult ps = run_pages("-p", year, c.asked);
        ASSERT_EQ(ps.status, 0) << ps.err;
        EXPECT_EQ(ps.err, "");
        // The outline glyphs the document defines, by their characters' names.
        EXPECT_EQ(contains(ps.out, "/uni9A5A{"), c.traditional);  // 驚
        EXPECT_EQ(contains(ps.out, "/uni7A40{"), c.traditional);  // 穀
        EXPECT_EQ(contains(ps.out, "/uni60CA{"), !c.traditional);  // 惊
        if (have_ghostscript) {
            const testing::ExtractedText text = testing::extract_postscript_text(ps.out);
            ASSERT_TRUE(text.run.clean()) << text.run.messages;
            for (const std::string& s : shown) EXPECT_TRUE(contains(text.text, s)) << "PostScript lacks " << s;
            for (const std::string& s : not_shown) EXPECT_FALSE(contains(text.text, s)) << "PostScript shows " << s;
        }
        // In the squares of 24 dots the raster above is drawn in, not the
        // larger ones a font brings.
        Asked classic = c.asked;
        classic.keys += "Style: classic\n";
        const RunResult pcl = run_pages("-l", {"-y", "2026", "-m", "3"}, classic);
        ASSERT_EQ(pcl.status, 0) << pcl.err;
        EXPECT_EQ(pcl.err, "");
        // 驚蟄 stands in its day's cell as glyph squares from the font.
        EXPECT_EQ(rasters_like(pcl.out, pcl_traditional), c.traditional ? 1 : 0);
        EXPECT_EQ(rasters_like(pcl.out, pcl_simplified), c.traditional ? 0 : 1);
    }
}

// The headings of every page form, in Chinese as the key or a Chinese
// locale asks, and in English as "Headings: english" keeps them even there.
TEST(PageLanguage, ChineseHeadingsOnEveryPageForm) {
    SKIP_WITHOUT_CJK_FONT();
    if (!std::filesystem::exists(pdftotext)) GTEST_SKIP() << "no pdftotext";
    const struct {
        const char* label;
        std::vector<std::string> arguments;
        std::vector<std::string> chinese;
        std::vector<std::string> english;
    } forms[] = {
        // The month title, the heads, the small calendars of August and October.
        {"month page", {"-y", "2027", "-m", "9"}, {"2027年9月", "星期日", "星期三", "星期六", "2027年8月", "2027年10月"},
         {"September", "Sunday", "Wednesday", "August"}},
        {"year page", {"-y", "2027", "-m", "13"}, {"2027年1月", "2027年12月", "日", "三", "六"}, {"January", "Wed"}},
        {"desk, a page a week", {"-d", "0", "-y", "2027", "-m", "9"}, {"2027年9月", "星期一", "星期日"},
         {"September", "Monday", "Sunday"}},
        {"desk, all pages", {"-d", "3", "-y", "2027", "-m", "9"}, {"2027年9月", "星期三", "星期四"},
         {"September", "Wednesday", "Thursday"}},
    };
    const Asked chinese_by[] = {
        {"key", "Headings: chinese\n", "", ""},
        {"China", "", "LC_ALL", "zh_CN.UTF-8"},
        {"Taiwan, traditional", "", "LC_MESSAGES", "zh_TW.UTF-8"},
    };
    const Asked english_by = {"the key over the locale", "Headings: English\n", "LC_MESSAGES", "zh_CN.UTF-8"};
    for (const auto& form : forms) {
        SCOPED_TRACE(form.label);
        for (const Asked& asked : chinese_by) {
            SCOPED_TRACE(asked.label);
            const RunResult run = run_pages("-P", form.arguments, asked);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const std::string text = pdf_text(run.out);
            for (const std::string& s : form.chinese) EXPECT_TRUE(contains(text, s)) << "lacks " << s;
            for (const std::string& s : form.english) EXPECT_FALSE(contains(text, s)) << "shows " << s;
        }
        // PostScript defines every character its pages draw from the font at
        // its start, the day names of the desk frames among them.
        if (testing::ghostscript_available()) {
            const RunResult ps = run_pages("-p", form.arguments, chinese_by[0]);
            ASSERT_EQ(ps.status, 0) << ps.err;
            const testing::ExtractedText text = testing::extract_postscript_text(ps.out);
            ASSERT_TRUE(text.run.clean()) << text.run.messages;
            for (const std::string& s : form.chinese) EXPECT_TRUE(contains(text.text, s)) << "PostScript lacks " << s;
        }
        // PCL prints the Chinese headings as rasters from the font, in place
        // of the Latin texts.
        const RunResult pcl = run_pages("-l", form.arguments, chinese_by[0]);
        ASSERT_EQ(pcl.status, 0) << pcl.err;
        const testing::PclDocument doc = testing::read_pcl(pcl.out, {.paint = false});
        ASSERT_TRUE(doc.ok()) << doc.error;
        for (const testing::PclPage& page : doc.pages)
            for (const testing::PclText& t : page.texts)
                for (const std::string& s : form.english) EXPECT_FALSE(contains(t.text, s)) << "PCL prints " << t.text;
        const RunResult run = run_pages("-P", form.arguments, english_by);
        ASSERT_EQ(run.status, 0) << run.err;
        const std::string text = pdf_text(run.out);
        for (const std::string& s : form.english) EXPECT_TRUE(contains(text, s)) << "lacks " << s;
        EXPECT_FALSE(contains(text, "星期")) << "Chinese heads under Headings: english";
    }
}

// Without a font the built-in glyphs draw the pages as ever, byte for byte,
// and one warning for each wish they cannot grant says why; the text
// calendars, which the keys do not touch, say nothing.
TEST(PageLanguage, WithoutAFontThePagesStayWithAWarning) {
    const std::string simplified = "moonleaf: the built-in glyphs are simplified; name a font (-f) for traditional pages\n";
    const std::string headings = "moonleaf: the built-in glyphs hold no Chinese headings; name a font (-f) for them\n";
    const struct {
        Asked asked;
        std::string warnings;
    } cases[] = {
        {{"Script key", "Script: traditional\n", "", ""}, simplified},
        {{"Taiwan", "", "LC_MESSAGES", "zh_TW.UTF-8"}, simplified + headings},
        {{"Headings key", "Headings: chinese\n", "", ""}, headings},
        {{"China", "", "LC_ALL", "zh_CN.UTF-8"}, headings},
        {{"both keys, Monday first", "Script: traditional\nHeadings: chinese\nWeek: Monday\n", "", ""},
         simplified + headings},
        {{"keys of today's pages over the locale", "Script: simplified\nHeadings: english\n", "LC_MESSAGES", "zh_HK.UTF-8"}, ""},
    };
    const std::vector<std::string> month = {"-y", "2026", "-m", "3"};
    for (const char* mode : {"-p", "-l", "-P"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(mode) + " " + c.asked.label);
            std::vector<std::string> plain_month = month;
            if (contains(c.asked.keys, "Monday")) plain_month.push_back("-M");
            const RunResult plain = run_pages(mode, plain_month, {}, false);
            const RunResult run = run_pages(mode, month, c.asked, false);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, c.warnings);
            EXPECT_TRUE(run.out == plain.out);
        }
    }
    for (const auto& c : cases) {
        const RunResult text = run_pages("-a", month, c.asked, false);
        EXPECT_EQ(text.err, "") << c.asked.label;
    }
}

// A word the keys do not know is told with its place and changes nothing.
TEST(PageLanguage, UnknownWordsAreToldAndPassedOver) {
    const Asked asked = {"unknown words", "Script: cursive\nHeadings: klingon\n", "", ""};
    const RunResult run = run_pages("-p", {"-y", "2026", "-m", "3"}, asked, false);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err,
              "moonleaf: pages.ini:1: Script must be simplified or traditional\n"
              "moonleaf: pages.ini:2: Headings must be english or chinese\n");
    EXPECT_TRUE(run.out == run_pages("-p", {"-y", "2026", "-m", "3"}, {}, false).out);
}

}  // namespace
}  // namespace moonleaf
