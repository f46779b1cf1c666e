// The almanac on pages: its lines fitted to the room at whole words, the
// notes' share of a room, the warning of pages without a font, and PCL
// drawing its characters from the font.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "devices/pcl_device.h"
#include "fonts/font_source.h"
#include "layouts/almanac_lines.h"
#include "model/day_span.h"
#include "pcl_reader.h"
#include "support/cjk_font.h"
#include "support/day_notes_by_hand.h"
#include "support/fake_platform.h"
#include "support/recording_device.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::cjk_font_file;
using testing::RunOptions;
using testing::RunResult;
using testing::run_moonleaf;

// Ten dots a character, three a blank: widths that count.
int counted_width(std::u32string_view text) {
    int width = 0;
    for (const char32_t c : text) width += c == U' ' ? 3 : 10;
    return width;
}

TEST(AlmanacLines, WordsStandWholeAndAreCutOnlyAfterAWord) {
    const std::vector<std::u32string> words = {U"祭祀", U"祈福", U"进人口"};
    const struct {
        std::u32string_view label;
        std::vector<std::u32string> words;
        int width;
        std::u32string_view separator;
        std::u32string line;
    } cases[] = {
        {U"宜", words, 200, U" ", U"宜 祭祀 祈福 进人口"},
        {U"宜", words, 89, U" ", U"宜 祭祀 祈福 进人口"},    // exactly the width: whole, no …
        {U"宜", words, 88, U" ", U"宜 祭祀 祈福…"},            // one dot short: the last word goes whole
        {U"宜", words, 65, U" ", U"宜 祭祀…"},
        {U"宜", words, 43, U" ", U"宜 祭祀…"},                // a word with its … just fits
        {U"宜", words, 42, U" ", U"宜…"},                     // not even one word
        {U"宜", words, 19, U" ", U"宜"},                      // nor the … after the label
        {U"宜", {}, 100, U" ", U"宜"},                        // nothing to show
        {U"", {U"Open", U"lodge Horn"}, 146, U", ", U"Open, lodge Horn"},
        {U"", {U"Open", U"lodge Horn"}, 145, U", ", U"Open…"},  // a part is whole or left out
    };
    for (const auto& c : cases) {
        EXPECT_EQ(words_on_line(c.label, c.words, c.width, counted_width, c.separator), c.line)
            << "width " << c.width << " label " << c.label.size();
    }
}

TEST(AlmanacLines, TheNotesKeepALineOfTheRoom) {
    const struct {
        int almanac, room;
        bool notes;
        int share;
    } cases[] = {
        {3, 5, true, 3}, {3, 3, false, 3}, {3, 3, true, 2}, {4, 2, true, 1}, {4, 2, false, 2}, {3, 1, true, 0},
        {3, 0, false, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(almanac_share(c.almanac, c.room, c.notes), c.share)
            << c.almanac << " lines in " << c.room << (c.notes ? " with notes" : "");
}

// What each line says, by place and heading language, on a room wide enough
// for all: 15 July 2026 is 庚寅, the first day of 初伏; 22 December 2026 is
// 冬至 (庚午), the first day of 一九, whose 宜 list is short.
TEST(AlmanacLines, EachPlaceAndLanguageSaysItsItems) {
    const auto notes = std::make_unique<DayNotes>();
    const DaySpan july = month_days(2026, 7, *notes);
    const DaySpan december = month_days(2026, 12, *notes);
    RunStyle chinese = testing::starting_style();
    chinese.headings = HeadingLanguage::chinese;
    RunStyle traditional = chinese;
    traditional.output.script = ChineseScript::traditional;
    const RunStyle& english = testing::starting_style();
    const struct {
        const Day& day;
        AlmanacPlace place;
        const RunStyle& style;
        std::vector<std::u32string> lines;
    } cases[] = {
        {december.day(22), AlmanacPlace::wall_cell, chinese, {U"宜 破屋 坏垣 治病 馀事勿取", U"忌 移徙 入宅", U"庚午 一九第1天"}},
        {december.day(22), AlmanacPlace::desk_panel, chinese,
         {U"宜 破屋 坏垣 治病 馀事勿取", U"忌 移徙 入宅", U"庚午日 冲(甲子)鼠 煞北", U"破日 司命黄道 室宿"}},
        {december.day(22), AlmanacPlace::desk_panel, traditional,
         {U"宜 破屋 壞垣 治病 餘事勿取", U"忌 移徙 入宅", U"庚午日 衝(甲子)鼠 煞北", U"破日 司命黃道 室宿"}},
        {december.day(22), AlmanacPlace::desk_panel, english,
         {U"Good for: powu huaiyuan zhibing yushiwuqu", U"Avoid: yixi ruzhai", U"Gengwu: clash Rat, sha north",
          U"Destruction, lodge Encampment, Life Governor (yellow path)"}},
        {july.day(15), AlmanacPlace::wall_cell, english,
         {U"Good for: kaishi jiaoyi liquan nacai dongtu kaiguang chuxing jiaqu nacai dingmeng ruxue kaicang "
          U"chuhuocai nachu muyang zaizhong potu qizuan anzang libei",
          U"Avoid: ruzhai yixi zuozao jisi xietu", U"Gengyin 初伏第1天"}},
    };
    for (const auto& c : cases) {
        const PageContext page{c.style, nullptr};
        EXPECT_EQ(almanac_lines(c.day, c.place, page, 100000, counted_width), c.lines)
            << c.lines.front().size() << " characters first";
    }
}

RunResult run_month(const std::string& mode, const std::string& keys, bool font, std::vector<std::string> more = {}) {
    RunOptions options;
    options.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    std::vector<std::string> arguments = {mode, "-y", "2026", "-m", "7"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    if (!keys.empty()) {
        options.files["almanac.ini"] = keys;
        arguments.insert(arguments.end(), {"-r", "almanac.ini"});
    }
    if (font) arguments.insert(arguments.end(), {"-f", cjk_font_file});
    return run_moonleaf(arguments, options);
}

// Without a font the built-in glyphs have few of the almanac's characters:
// the pages are those of a run without the key, and one warning says why,
// as for Chinese headings; the status stays 0.
TEST(AlmanacPages, WithoutAFontThePagesLeaveTheAlmanacOutWithAWarning) {
    for (const char* mode : {"-p", "-l", "-P"}) {
        for (const std::vector<std::string>& form : {std::vector<std::string>{}, {"-d", "0"}}) {
            SCOPED_TRACE(std::string(mode) + (form.empty() ? " month" : " desk"));
            const RunResult plain = run_month(mode, "Style: wall\n", false, form);
            const RunResult run = run_month(mode, "Style: wall\nAlmanac: yes\n", false, form);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err,
                      "moonleaf: the almanac needs a font (-f) on pages: its characters are not in the built-in "
                      "glyphs\n");
            EXPECT_TRUE(run.out == plain.out);
        }
    }
}

// The raster the PCL device sends for a character of the almanac's lines
// on a landscape page, at the size of a wall calendar's notes on A4.
std::vector<std::uint8_t> pcl_raster(char32_t character, const FontSource& font) {
    testing::FakePlatform platform;
    OutputWriter out(platform.standard_output_descriptor(), platform);
    PclDevice device(out, {Sheet{}, true, 48}, &font);
    device.begin_document({"character"});
    device.begin_page(Orientation::landscape);
    const char32_t text[] = {character, 0};
    device.draw_font_text(400, 600, points_to_dots(9), Ink::black, text);
    device.end_page();
    device.end_document();
    out.flush();
    const testing::PclDocument doc = testing::read_pcl(platform.output(), {.paint = false});
    EXPECT_TRUE(doc.ok() && doc.pages.size() == 1 && doc.pages[0].rasters.size() == 1) << doc.error;
    return doc.ok() && !doc.pages.empty() && !doc.pages[0].rasters.empty() ? doc.pages[0].rasters[0].rows
                                                                             : std::vector<std::uint8_t>{};
}

// July 2026 in PCL, on the wall page and the week pages: a line 忌 for each
// of its 31 days (no 宜 or 忌 word holds 忌), and on the wall page 伏 for each
// of its days in the dog days, 初伏 from the 15th (庚寅) to its end, as
// rasters of the font's characters.
TEST(AlmanacPages, PclDrawsTheAlmanacFromTheFont) {
    SKIP_WITHOUT_CJK_FONT();
    FontOrError opened = testing::open_font(cjk_font_file);
    const std::unique_ptr<FontSource> font = std::move(std::get<std::unique_ptr<FontSource>>(opened));
    const std::vector<std::uint8_t> ji = pcl_raster(U'忌', *font);
    const std::vector<std::uint8_t> fu = pcl_raster(U'伏', *font);
    ASSERT_FALSE(ji.empty());
    const struct {
        std::vector<std::string> form;
        int ji, fu;
    } cases[] = {{{}, 31, 17}, {{"-d", "0"}, 31, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.empty() ? "wall page" : "week pages");
        for (const bool almanac : {false, true}) {
            const std::string keys = "Style: wall\nHeadings: chinese\n";
            const RunResult run = run_month("-l", almanac ? keys + "Almanac: yes\n" : keys, true, c.form);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, "");
            const testing::PclDocument doc = testing::read_pcl(run.out, {.paint = false});
            ASSERT_TRUE(doc.ok()) << doc.error;
            int ji_found = 0, fu_found = 0;
            for (const testing::PclPage& page : doc.pages)
                for (const testing::PclRaster& raster : page.rasters) {
                    ji_found += raster.rows == ji;
                    fu_found += raster.rows == fu;
                }
            EXPECT_EQ(ji_found, almanac ? c.ji : 0);
            EXPECT_EQ(fu_found, almanac ? c.fu : 0);
        }
    }
}

}  // namespace
}  // namespace moonleaf
