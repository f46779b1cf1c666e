#include <gtest/gtest.h>

#include "driver/main_routine.h"
#include "driver/run_settings.h"
#include "driver/startup.h"
#include "layouts/cell_layout.h"
#include "layouts/year_page.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

TEST(ResourceSearch, CandidatesAlongPath) {
    using Candidates = std::vector<std::string>;
    EXPECT_EQ(resource_search_candidates(std::nullopt), (Candidates{"./moonleaf.ini", "./moonleaf.ini"}));
    EXPECT_EQ(resource_search_candidates("C:\\DOS;D:\\UTIL"),
              (Candidates{"./moonleaf.ini", "C/moonleaf.ini", "\\DOS/moonleaf.ini", "D/moonleaf.ini",
                          "\\UTIL/moonleaf.ini"}));
    EXPECT_EQ(resource_search_candidates("/usr/bin::/opt/bin:"),
              (Candidates{"./moonleaf.ini", "/usr/bin/moonleaf.ini", "/opt/bin/moonleaf.ini"}));
    EXPECT_EQ(resource_search_candidates(""), (Candidates{"./moonleaf.ini"}));
}

TEST(ResourceSearch, LongPathHasEveryEntry) {
    std::string path;
    for (int i = 0; i < 10000; ++i) path += "/d" + std::to_string(i) + ":";
    const auto candidates = resource_search_candidates(path);
    ASSERT_EQ(candidates.size(), 10001u);
    EXPECT_EQ(candidates.back(), "/d9999/moonleaf.ini");
}

TEST(ResourceSearch, FirstFileFoundEndsTheSearch) {
    FakePlatform fake;
    testing::TempDir dir;
    dir.write("b/moonleaf.ini", "Year: 1999\n");
    dir.write("c/moonleaf.ini", "Year: 2001\n");
    const std::string base = dir.path().string();
    fake.variables["PATH"] = base + "/a:" + base + "/b:" + base + "/c";
    fake.now = date_of(2026, 12, 1);
    RunDraft draft;
    EXPECT_EQ(load_startup_defaults(draft, fake, fake.diagnostics()), 0);
    EXPECT_EQ(draft.settings.year, 1999);
    EXPECT_EQ(draft.settings.month, 12);
    EXPECT_EQ(fake.files_tried.size(), 3u);  // ., a, b

    FakePlatform none;
    none.variables["PATH"] = base + "/a";
    RunDraft nothing;
    EXPECT_EQ(load_startup_defaults(nothing, none, none.diagnostics()), 1);
    EXPECT_EQ(none.errors(), "");
}

class FinishSettings : public ::testing::Test {
protected:
    // Finishes the settings as read so far; returns the status of the end the
    // run came to, written as the program writes it, or -1 when it goes on,
    // its finished settings then in settings.
    int finish() {
        RunDraft draft;
        draft.settings = settings;
        RunOrEnd finished = finish_settings(std::move(draft), "ml", fake, fake.diagnostics());
        if (const RunEnd* end = std::get_if<RunEnd>(&finished)) return end_run(*end, fake);
        settings = std::get<moonleaf::Run>(finished).settings;
        return -1;
    }
    FakePlatform fake;
    RunSettings settings;
};

TEST_F(FinishSettings, ClampsYearAndMonth) {
    const struct {
        OutputMode mode;
        int year, month;
        int want_year, want_month;
    } cases[] = {
        {OutputMode::ascii, 1700, 5, 1841, 5},       {OutputMode::ascii, 2101, 5, 2100, 5},
        {OutputMode::ascii, 3000, 5, 2100, 5},       {OutputMode::ascii, 1841, 1, 1841, 1},
        {OutputMode::ascii, 2100, 12, 2100, 12},     {OutputMode::ascii, 2000, 13, 2000, 0},
        {OutputMode::ascii, 2000, -1, 2000, 0},      {OutputMode::postscript, 2000, 13, 2000, 13},
        {OutputMode::postscript, 2000, 99, 2000, 13}, {OutputMode::pcl, 2000, 14, 2000, 13},
        {OutputMode::postscript, 2000, -5, 2000, 0},
    };
    for (const auto& c : cases) {
        settings = RunSettings{};
        settings.output_mode = c.mode;
        settings.year = static_cast<std::int16_t>(c.year);
        settings.month = static_cast<std::int16_t>(c.month);
        EXPECT_EQ(finish(), -1);
        EXPECT_EQ(settings.year, c.want_year) << c.year;
        EXPECT_EQ(settings.month, c.want_month) << c.month;
    }
}

// The year page has its own cell layout and glyph size; the keys the user
// set stay as they were.
TEST_F(FinishSettings, YearPageHasItsOwnCellLayout) {
    settings.output_mode = OutputMode::postscript;
    settings.month = 14;
    settings.date_size = 40;
    settings.chinese_dx = 1;
    settings.glyph_size = 30;
    EXPECT_EQ(finish(), -1);
    EXPECT_EQ(settings.month, year_page_month);
    EXPECT_EQ(settings.date_size, 40);
    EXPECT_EQ(settings.chinese_dx, 1);
    EXPECT_EQ(settings.glyph_size, 30);
    const CellLayout year = year_page_months.cells;
    EXPECT_EQ(year.date_size, 8);
    EXPECT_EQ(year.date_dx, 10);
    EXPECT_EQ(year.date_dy, 40);
    EXPECT_EQ(year.chinese_dx, 10);
    EXPECT_EQ(year.chinese_dy, 10);
    EXPECT_FALSE(year.weekend_marks);
    EXPECT_EQ(page_glyph_size(settings), 24);

    settings.month = 5;
    const CellLayout month = page_layout_of(settings).month_cells;
    EXPECT_EQ(month.date_size, 40);
    EXPECT_EQ(month.chinese_dx, 1);
    EXPECT_TRUE(month.weekend_marks);
    EXPECT_EQ(page_glyph_size(settings), 30);
}

TEST_F(FinishSettings, DeskCalendarsArePages) {
    const struct {
        OutputMode mode;
        int desk, month;
        OutputMode want_mode;
        int want_month;
    } cases[] = {
        {OutputMode::ascii, 2, 5, OutputMode::postscript, 5},
        {OutputMode::gb, 4, 5, OutputMode::postscript, 5},
        {OutputMode::ascii, 1, 13, OutputMode::postscript, 0},  // the month is settled first
        {OutputMode::pcl, 2, 5, OutputMode::pcl, 5},
        {OutputMode::pcl, 4, 5, OutputMode::pcl, 5},
        {OutputMode::pcl, 0, 5, OutputMode::pcl, 5},
        {OutputMode::pcl, 3, 13, OutputMode::pcl, 13},
        {OutputMode::postscript, 0, 13, OutputMode::postscript, 13},
    };
    for (const auto& c : cases) {
        settings = RunSettings{};
        settings.output_mode = c.mode;
        settings.desk = static_cast<DeskMode>(c.desk);
        settings.month = static_cast<std::int16_t>(c.month);
        settings.year = 2000;
        EXPECT_EQ(finish(), -1);
        EXPECT_EQ(settings.output_mode, c.want_mode) << c.desk;
        EXPECT_EQ(settings.month, c.want_month) << c.desk;
    }
}

TEST_F(FinishSettings, OutputFileThatCannotBeCreated) {
    settings.year = 2000;
    settings.output_path = "/nonexistent/dir/out.txt";
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(fake.errors(), "cannot create file /nonexistent/dir/out.txt\n");
}

}  // namespace
}  // namespace moonleaf
