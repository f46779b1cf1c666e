// The badges of China's official days, 休 on a day off and 班 on a working
// day: which days bear one (those an official arrangement, a file with a
// "Covers:" key, makes so, and no festival's), where the pages put them (in
// the corner of the day's own cell, also in Monday-first grids), in
// PostScript through Ghostscript, in PCL through the reader and on the year
// page through the drawing calls; and how the note lists and the agenda name
// them in every text mode.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "calendar/gregorian.h"
#include "devices/bitmap_transform.h"
#include "glyphs/glyph_bitmaps.h"
#include "glyphs/glyph_table.h"
#include "glyphs/phrases.h"
#include "layouts/year_page.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "notes/note_line.h"
#include "pcl_reader.h"
#include "support/cjk_font.h"
#include "support/ghostscript.h"
#include "support/recording_device.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::DotBox;
using testing::PageOrientation;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;

const std::string data_dir = MOONLEAF_SOURCE_DIR "/data/";

// A family's own holiday and working Saturday: no official arrangement.
const std::string family_file = "03/10* Family day off\n2026/03/14! Stocktaking\n";

// The days of 2026 in the arrangement of data/holidays-cn.ini: month and day
// to its badge.
using BadgeDays = std::map<std::pair<int, int>, DayBadge>;

// The lines a day of 2026 lists.
std::vector<DayNote> listed_notes(const DayNotes& notes, int month, int day) {
    return month_days(2026, static_cast<std::int16_t>(month), notes).day(day).listed_notes();
}

BadgeDays official_days_of_2026() {
    BadgeDays days;
    std::ifstream file(data_dir + "holidays-cn-en.ini");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("2026/", 0) != 0 || line.size() < 11) continue;
        const int month = std::stoi(line.substr(5, 2));
        const int day = std::stoi(line.substr(8, 2));
        days[{month, day}] = line[10] == '!' ? DayBadge::working_day : DayBadge::day_off;
    }
    return days;
}

const BadgeDays official = official_days_of_2026();

RunOptions with_files() {
    RunOptions options;
    options.files["family.ini"] = family_file;
    options.files["red.ini"] = "Colour: red\n";
    return options;
}

std::vector<std::string> arguments_for(std::vector<std::string> arguments) {
    for (const char* file : {"festivals-en.ini", "holidays-cn-en.ini"}) arguments.insert(arguments.end(), {"-r", data_dir + file});
    arguments.insert(arguments.end(), {"-r", "family.ini"});
    return arguments;
}

TEST(DayBadges, TheArrangementOf2026) {
    // 33 days off and 6 working days, as the State Council announced them.
    int off = 0;
    for (const auto& [day, badge] : official) off += badge == DayBadge::day_off;
    EXPECT_EQ(off, 33);
    EXPECT_EQ(official.size(), 39u);
}

// The lines of files, each with whether its file is an official arrangement,
// settled for 2026: the badge of the day they name, and its flags.
TEST(DayBadges, OnlyAnOfficialLineGivesABadge) {
    struct Line {
        const char* text;
        bool official;
    };
    const struct {
        const char* what;
        std::vector<Line> lines;
        DayBadge badge;
        bool holiday, working_day;
    } cases[] = {
        {"an official day off", {{"2026/10/01* 国庆节 National Day", true}}, DayBadge::day_off, true, false},
        {"an official working day", {{"2026/10/10! 国庆节调休上班", true}}, DayBadge::working_day, false, true},
        {"an official day off without a text", {{"2026/10/01*", true}}, DayBadge::day_off, true, false},
        {"an official note that is no holiday", {{"2026/10/01 Reminder", true}}, DayBadge::none, false, false},
        {"a festival's holiday", {{"12/25* Christmas", false}}, DayBadge::none, true, false},
        {"a family's working day", {{"2026/03/14! Stocktaking", false}}, DayBadge::none, false, true},
        {"a festival on an official day off", {{"L08/15* Mid-Autumn Festival", false}, {"2026/09/25* 中秋节", true}},
         DayBadge::day_off, true, false},
        {"a festival's holiday on an official working day",
         {{"2026/02/14* Valentine's holiday", false}, {"2026/02/14! 春节调休上班", true}}, DayBadge::working_day,
         false, true},
        {"a family's working day on an official day off",
         {{"2026/10/01* 国庆节", true}, {"2026/10/01! On call", false}}, DayBadge::none, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<NoteRule> rules;
        for (const Line& line : c.lines) {
            ParsedNoteLine parsed = parse_note_line(line.text, 1);
            ASSERT_EQ(parsed.error, NoteLineError::none);
            parsed.rule.official = line.official;
            parsed.rule.source = static_cast<int>(rules.size());
            rules.push_back(parsed.rule);
        }
        const YearNotes year = resolve_day_notes(rules, 2026);
        const Date date = [&] {
            for (int month = 1; month <= 12; ++month)
                for (int day = 1; day <= month_length(2026, month); ++day)
                    if (!listed_notes(year.notes, month, day).empty()) return date_of(2026, month, day);
            return date_of(2026, 1, 1);
        }();
        const int month = month_of(date);
        const int day = day_of(date);
        EXPECT_EQ(year.notes.badge_of(month, day), c.badge);
        EXPECT_EQ(year.notes.holiday_of(month, day), c.holiday);
        EXPECT_EQ(year.notes.working_day_of(month, day), c.working_day);
        // In a list the badge goes with the official line that carries the flag.
        bool listed = false;
        for (const DayNote& note : listed_notes(year.notes, month, day))
            listed = listed || (note.official && (note.holiday || note.working_day));
        EXPECT_EQ(listed, c.badge != DayBadge::none);
    }
}

// A file is an official arrangement by its "Covers:" key, wherever the key
// stands; the same lines in a file without it are a family's.
TEST(DayBadges, AFileIsOfficialByItsCoversKey) {
    const struct {
        const char* what;
        const char* file;
        bool badges;
    } cases[] = {
        {"key first", "Covers: 2026\n2026/10/01* National Day\n2026/10/10! Working day\n", true},
        {"key last", "2026/10/01* National Day\n2026/10/10! Working day\nCovers: 2026\n", true},
        {"no key", "2026/10/01* National Day\n2026/10/10! Working day\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunOptions options;
        options.files["days.ini"] = c.file;
        const RunResult run = run_moonleaf({"-a", "-y", "2026", "-m", "10", "-r", "days.ini"}, options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.find(" 1 Thu  L08/21   National Day * [off]\n") != std::string::npos, c.badges) << run.out;
        EXPECT_EQ(run.out.find("10 Sat  L09/01   Working day ! [work]\n") != std::string::npos, c.badges) << run.out;
        EXPECT_NE(run.out.find(c.badges ? "" : " 1 Thu  L08/21   National Day *\n"), std::string::npos);
    }
}

// The note lists of every text mode and the agenda name the badge after the
// note's mark, in the mode's characters; a festival's holiday has none.
TEST(DayBadges, NamedInTheListsOfEveryMode) {
    const struct {
        const char* mode;
        const char* encoding;  // Python's codec of the mode's text
        std::string off, work;
    } modes[] = {
        {"-a", "ascii", " * [off]\n", " ! [work]\n"},
        {"-u", "utf-8", " * 休\n", " ! 班\n"},
        {"-g", "gb2312", " * \xd0\xdd\n", " ! \xb0\xe0\n"},
        {"-b", "big5", " * \xa5\xf0\n", " ! \xaf\x5a\n"},
        {"-z", "hz", " * ~{P]~}\n", " ! ~{0`~}\n"},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        for (const bool agenda : {false, true}) {
            std::vector<std::string> arguments = {m.mode, "-y", "2026", "-m", "2"};
            if (agenda) arguments.insert(arguments.end(), {"-n", "28"});
            const RunResult run = run_moonleaf(arguments_for(arguments), with_files());
            ASSERT_EQ(run.status, 0) << run.err;
            // Lines end in a badge for the official notes of February: 9 days off
            // and 2 working days; Little New Year and the festivals' own New
            // Year's Eve have none (their Spring Festival is the day off's
            // note of the same name, one note with its badge).
            std::size_t off = 0, work = 0;
            for (std::size_t at = run.out.find(m.off); at != std::string::npos; at = run.out.find(m.off, at + 1)) ++off;
            for (std::size_t at = run.out.find(m.work); at != std::string::npos; at = run.out.find(m.work, at + 1))
                ++work;
            EXPECT_EQ(off, 9u) << run.out;
            EXPECT_EQ(work, 2u) << run.out;
            if (std::string(m.mode) != "-a") {
                EXPECT_NE(run.out.find("New Year's Eve *\n"), std::string::npos) << "a festival's line without a badge";
                EXPECT_EQ(run.out.find("Spring Festival *\n"), std::string::npos) << "one note of one name";
            }
        }
    }
}

// The badge's square in the corner of a month page's cell: at the right end
// of the lunar text's line, 12 dots from the right edge.
DotBox badge_box(int row, int column) { return {300 + 416 * column + 380, 100 + 333 * (5 - row) + 276, 24, 24}; }

// The dots of a glyph's square on a page rendered at 300 dots per inch that
// differ from its bitmap: none but a few at its edges where it is drawn.
int dots_unlike(const testing::GrayPage& page, DotBox square, GlyphString glyphs) {
    const GlyphBitmap& bitmap = glyph_bitmaps[*glyphs];
    int unlike = 0;
    for (int r = 0; r < 24; ++r) {
        for (int k = 0; k < 24; ++k) {
            const bool ink = (bitmap[static_cast<std::size_t>(3 * r + k / 8)] >> (7 - k % 8)) & 1;
            const bool dark = page.dark_at(square.x + k, square.y + 23 - r, PageOrientation::landscape);
            unlike += ink != dark;
        }
    }
    return unlike;
}

// Which badge a square shows: the glyph it matches, or none.
DayBadge badge_in(const testing::GrayPage& page, DotBox square) {
    int dark = 0;
    for (int r = 0; r < square.h; ++r)
        for (int k = 0; k < square.w; ++k) dark += page.dark_at(square.x + k, square.y + r, PageOrientation::landscape);
    if (dark == 0) return DayBadge::none;
    if (dots_unlike(page, square, day_off_badge) < 20) return DayBadge::day_off;
    if (dots_unlike(page, square, working_day_badge) < 20) return DayBadge::working_day;
    ADD_FAILURE() << "ink unlike either badge at " << square.x << ", " << square.y;
    return DayBadge::none;
}

TEST(DayBadges, PostScriptGlyphInTheCornerOfEachOfficialDay) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const WeekStart week : {WeekStart::sunday, WeekStart::monday}) {
        SCOPED_TRACE(week == WeekStart::monday ? "Monday first" : "Sunday first");
        std::vector<std::string> arguments = {"-p", "-y", "2026", "-m", "0"};
        if (week == WeekStart::monday) arguments.push_back("-M");
        const RunResult run = run_moonleaf(arguments_for(arguments), with_files());
        ASSERT_EQ(run.status, 0) << run.err;
        const testing::RenderedDocument pages = testing::render_postscript(run.out, 300);
        ASSERT_TRUE(pages.run.clean()) << pages.run.messages;
        ASSERT_EQ(pages.pages.size(), 12u);
        BadgeDays found;
        for (std::int16_t month = 1; month <= 12; ++month) {
            const MonthShape shape = month_shape(2026, month, week);
            for (int row = 0; row < 6; ++row) {
                for (int column = 0; column < 7; ++column) {
                    const int day = shape.day_in_cell(row, column);
                    if (day <= 0) continue;
                    const DayBadge badge =
                        badge_in(pages.pages[static_cast<std::size_t>(month - 1)], badge_box(row, column));
                    if (badge != DayBadge::none) found[{month, day}] = badge;
                }
            }
        }
        EXPECT_EQ(found, official);
    }
}

TEST(DayBadges, PostScriptDayOffBadgeIsRedOnAColourPage) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    std::vector<std::string> arguments = arguments_for({"-p", "-y", "2026", "-m", "2"});
    arguments.insert(arguments.end(), {"-r", "red.ini"});
    const RunResult run = run_moonleaf(arguments, with_files());
    ASSERT_EQ(run.status, 0) << run.err;
    const testing::RenderedDocument colour = testing::render_postscript(run.out, {.dpi = 300, .colour = true});
    ASSERT_TRUE(colour.run.clean()) << colour.run.messages;
    const MonthShape shape = month_shape(2026, 2);
    for (int day = 14; day <= 28; ++day) {
        SCOPED_TRACE(day);
        const int cell = shape.first_weekday + day - 1;
        const testing::PixelCounts box =
            colour.pages.at(0).count(badge_box(cell / 7, cell % 7), PageOrientation::landscape);
        const auto badge = official.find({2, day});
        if (badge == official.end()) {
            EXPECT_EQ(box.dark, 0);
        } else if (badge->second == DayBadge::day_off) {
            EXPECT_GT(box.red, 20);
        } else {
            EXPECT_GT(box.dark, 20);
            EXPECT_EQ(box.red, 0);
        }
    }
}

// The rows of a glyph's raster on a landscape PCL page: its bitmap a quarter
// turn counterclockwise.
std::vector<std::uint8_t> landscape_raster(GlyphString glyphs) {
    const GlyphBitmap turned = transform_bitmap(glyph_bitmaps[*glyphs], quarter_turn_counterclockwise);
    return {turned.begin(), turned.end()};
}

TEST(DayBadges, PclRasterInTheCornerOfEachOfficialDay) {
    const std::vector<std::uint8_t> off = landscape_raster(day_off_badge);
    const std::vector<std::uint8_t> work = landscape_raster(working_day_badge);
    for (const bool monday : {false, true}) {
        SCOPED_TRACE(monday ? "Monday first" : "Sunday first");
        std::vector<std::string> arguments = {"-l", "-y", "2026", "-m", "0"};
        if (monday) arguments.push_back("-M");
        const RunResult run = run_moonleaf(arguments_for(arguments), with_files());
        ASSERT_EQ(run.status, 0) << run.err;
        const testing::PclDocument pcl = testing::read_pcl(run.out, {.paint = false});
        ASSERT_TRUE(pcl.ok()) << pcl.error;
        ASSERT_EQ(pcl.page_count(), 12u);
        BadgeDays found;
        for (int month = 1; month <= 12; ++month) {
            const testing::PclPage& page = pcl.pages[static_cast<std::size_t>(month - 1)];
            // The grid's day numbers; the small calendars' are smaller.
            std::vector<testing::PclText> numbers;
            for (const testing::PclText& t : page.texts)
                if (t.size == 25 && t.weight == 3) numbers.push_back(t);
            for (const testing::PclRaster& r : page.rasters) {
                const DayBadge badge = r.rows == off ? DayBadge::day_off : r.rows == work ? DayBadge::working_day
                                                                                          : DayBadge::none;
                if (badge == DayBadge::none) continue;
                // The day of its cell: the number in its row, before it and
                // less than a cell away (the raster hangs from its top-right
                // corner, the number stands on its baseline).
                std::vector<int> days;
                for (const testing::PclText& n : numbers)
                    if (std::abs(r.y - n.y) < 333 / 2 && r.x > n.x && r.x - n.x < 416) days.push_back(std::stoi(n.text));
                ASSERT_EQ(days.size(), 1u) << month << ": badge at " << r.x << ", " << r.y;
                EXPECT_EQ(found.count({month, days[0]}), 0u);
                found[{month, days[0]}] = badge;
            }
        }
        EXPECT_EQ(found, official);
    }
}

// The days whose badge corner holds red rules on a PCL month page: the top
// right of the cell, above the baseline of its number and right of the lunar
// text (a red note drawn from the font is rules too, at the cell's foot).
std::vector<int> days_with_red_rules(const testing::PclPage& page) {
    std::vector<testing::PclText> numbers;
    for (const testing::PclText& t : page.texts)
        if (t.size == 25 && t.weight == 3) numbers.push_back(t);
    std::map<int, int> rules_by_day;
    for (const testing::PclBox& b : page.boxes) {
        if (!b.red) continue;
        for (const testing::PclText& n : numbers)
            if (b.y < n.y && n.y - b.y < 333 - 249 && b.x - n.x > 300 && b.x - n.x < 416 - 12)
                ++rules_by_day[std::stoi(n.text)];
    }
    std::vector<int> days;
    for (const auto& [day, rules] : rules_by_day) {
        EXPECT_GT(rules, 20) << day;
        days.push_back(day);
    }
    return days;
}

// 休 is drawn as red rules, since a raster prints black only, in the cells
// of the nine days off of February; 班 stays a black raster. With the font
// too, whose squares replace the built-in glyphs.
TEST(DayBadges, PclDayOffBadgeIsRedOnAColourPage) {
    std::vector<int> days_off;
    for (const auto& [day, badge] : official)
        if (day.first == 2 && badge == DayBadge::day_off) days_off.push_back(day.second);
    for (const bool font : {false, true}) {
        SCOPED_TRACE(font ? "with the font" : "built-in glyphs");
        if (font && !testing::cjk_font_installed()) continue;
        std::vector<std::string> arguments = arguments_for({"-l", "-y", "2026", "-m", "2"});
        arguments.insert(arguments.end(), {"-r", "red.ini"});
        if (font) arguments.insert(arguments.end(), {"-f", testing::cjk_font_file});
        const RunResult run = run_moonleaf(arguments, with_files());
        ASSERT_EQ(run.status, 0) << run.err;
        const testing::PclDocument pcl = testing::read_pcl(run.out);
        ASSERT_TRUE(pcl.ok()) << pcl.error;
        const testing::PclPage& page = pcl.pages.at(0);
        if (!font) {
            int day_off_rasters = 0, working_day_rasters = 0;
            for (const testing::PclRaster& r : page.rasters) {
                day_off_rasters += r.rows == landscape_raster(day_off_badge);
                working_day_rasters += r.rows == landscape_raster(working_day_badge);
            }
            EXPECT_EQ(day_off_rasters, 0);
            EXPECT_EQ(working_day_rasters, 2);
        }
        EXPECT_EQ(days_with_red_rules(page), days_off);
        // The rules take the very dots of the black badge of a page without
        // colour.
        std::vector<std::string> black_arguments = arguments_for({"-l", "-y", "2026", "-m", "2"});
        if (font) black_arguments.insert(black_arguments.end(), {"-f", testing::cjk_font_file});
        const testing::PclDocument black = testing::read_pcl(run_moonleaf(black_arguments, with_files()).out);
        ASSERT_TRUE(black.ok()) << black.error;
        int inked = 0, unlike = 0;
        for (const testing::PclText& n : page.texts) {
            if (n.size != 25 || n.weight != 3) continue;
            for (int y = n.y - (333 - 249); y < n.y; ++y) {
                for (int x = n.x + 300; x < n.x + 416 - 12; ++x) {
                    unlike += page.ink(x, y) != black.pages.at(0).ink(x, y);
                    inked += page.ink(x, y);
                }
            }
        }
        EXPECT_EQ(unlike, 0);
        EXPECT_GT(inked, 11 * 50);
    }
}

// The year page has room for the badge at the right end of each cell's
// number line: every official day's cell gets its badge there, in
// Sunday-first and Monday-first grids.
TEST(DayBadges, YearPageCellsCarryTheBadge) {
    std::vector<NoteRule> rules;
    std::ifstream file(data_dir + "holidays-cn-en.ini");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("2026/", 0) != 0) continue;
        ParsedNoteLine parsed = parse_note_line(line, 1);
        ASSERT_EQ(parsed.error, NoteLineError::none) << line;
        parsed.rule.official = true;
        rules.push_back(parsed.rule);
    }
    const YearNotes notes = resolve_day_notes(rules, 2026);
    for (const WeekStart week : {WeekStart::sunday, WeekStart::monday}) {
        SCOPED_TRACE(week == WeekStart::monday ? "Monday first" : "Sunday first");
        RunStyle layout;
        layout.week_start = week;
        testing::RecordingDevice recorder;
        draw_year_page(recorder, PageContext{layout}, months_of_year(2026, notes.notes));
        const std::vector<testing::DeviceCall>& calls = recorder.calls();
        BadgeDays found;
        for (std::size_t i = 1; i < calls.size(); ++i) {
            const testing::DeviceCall& c = calls[i];
            if (c.op != testing::Op::show_glyphs || (c.glyphs != day_off_badge && c.glyphs != working_day_badge))
                continue;
            const testing::DeviceCall& at = calls[i - 1];
            ASSERT_EQ(at.op, testing::Op::move_to);
            // The month by the origin of its grid, the cell by the point.
            int month = 0;
            for (int m = 1; m <= 12; ++m)
                if (at.origin_x == layout.year_page_x + (m - 1) % 4 * layout.year_page_step &&
                    at.origin_y == layout.year_page_y + 1250 - (m - 1) / 4 * 625)
                    month = m;
            ASSERT_NE(month, 0);
            const int column = at.x / 104;
            const int row = 5 - at.y / 83;
            // The whole square inside the cell, right of the day number.
            EXPECT_LE(at.x % 104 + 24, 104);
            EXPECT_LE(at.y % 83 + 24, 83);
            EXPECT_GE(at.x % 104, 60);
            const int day = month_shape(2026, static_cast<std::int16_t>(month), week).day_in_cell(row, column);
            ASSERT_GT(day, 0) << month << ": badge in an empty cell";
            found[{month, day}] = c.glyphs == day_off_badge ? DayBadge::day_off : DayBadge::working_day;
        }
        EXPECT_EQ(found, official);
    }
}

}  // namespace
}  // namespace moonleaf
