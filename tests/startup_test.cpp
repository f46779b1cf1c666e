#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>

#include "driver/main_routine.h"
#include "driver/run_pages.h"
#include "driver/run_settings.h"
#include "driver/startup_inputs.h"
#include "support/startup_steps.h"
#include "style/cell_layout.h"
#include "layouts/year_page.h"
#include "support/fake_platform.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

TEST(ResourceSearch, CandidatesAlongPath) {
    using Candidates = std::vector<std::string>;
    // An unset PATH and an empty one differ: unset gives the current directory a second time,
    // empty adds nothing to the first entry.
    EXPECT_EQ(resource_search_candidates(std::nullopt), (Candidates{"./moonleaf.ini", "./moonleaf.ini"}));
    // Both the colon and the semicolon separate entries, so a drive letter becomes an entry of its
    // own: "C:\DOS" is searched as "C" and then "\DOS".
    EXPECT_EQ(resource_search_candidates("C:\\DOS;D:\\UTIL"),
              (Candidates{"./moonleaf.ini", "C/moonleaf.ini", "\\DOS/moonleaf.ini", "D/moonleaf.ini",
                          "\\UTIL/moonleaf.ini"}));
    // Empty entries, here from the double colon and the trailing one, are dropped and do not stand
    // for the current directory.
    EXPECT_EQ(resource_search_candidates("/usr/bin::/opt/bin:"),
              (Candidates{"./moonleaf.ini", "/usr/bin/moonleaf.ini", "/opt/bin/moonleaf.ini"}));
    EXPECT_EQ(resource_search_candidates(""), (Candidates{"./moonleaf.ini"}));
}

TEST(ResourceSearch, LongPathHasEveryEntry) {
    std::string path;
    for (int i = 0; i < 10000; ++i) path += "/d" + std::to_string(i) + ":";
    const auto candidates = resource_search_candidates(path);
    // The current directory comes first, then the 10000 entries; the colon that ends the path adds
    // no candidate.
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
    EXPECT_EQ(testing::load_startup_defaults(draft, fake, fake.diagnostics()), 0);
    EXPECT_EQ(draft.settings.year, 1999);
    EXPECT_EQ(draft.settings.month, 12);
    EXPECT_EQ(fake.files_tried.size(), 3u);  // ., a, b

    FakePlatform none;
    none.variables["PATH"] = base + "/a";
    RunDraft nothing;
    EXPECT_EQ(testing::load_startup_defaults(nothing, none, none.diagnostics()), 1);
    EXPECT_EQ(none.errors(), "");
}

// The first moonleaf.ini that is there ends the search, read or not: one
// the system refuses to open, or whose reading fails partway, is told of and
// makes the run's status 2 (the keys read before the failure apply). A file
// the system refuses without one to be seen there (behind a directory the
// user may not search) is passed over.
TEST(ResourceSearch, FileThereButUnreadable) {
    testing::TempDir dir;
    dir.write("a/moonleaf.ini", "Month: 3\n# a comment to fail in\nYear: 1999\n");
    dir.write("b/moonleaf.ini", "Year: 2001\n");
    const std::string a = (dir.path() / "a" / "moonleaf.ini").string();
    const std::string hidden = (dir.path() / "hidden" / "moonleaf.ini").string();
    const std::string base = dir.path().string();
    const struct {
        const char* name;
        std::function<void(FakePlatform&)> arrange;
        int year, month;
        bool unread;
        std::string errors;
    } cases[] = {
        {"refused", [&](FakePlatform& p) { p.unreadable_files[a] = "Permission denied"; }, 2026, 12, true,
         "moonleaf: cannot read resource file " + a + ": Permission denied\n"},
        {"failing partway", [&](FakePlatform& p) { p.reads_failing_after[a] = 9; }, 2026, 3, true,
         "moonleaf: cannot read resource file " + a + ": Input/output error\n"},
        {"behind a closed directory", [&](FakePlatform& p) { p.unreadable_files[hidden] = "Permission denied"; },
         1999, 3, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakePlatform fake;
        fake.variables["PATH"] = base + "/hidden:" + base + "/a:" + base + "/b";
        c.arrange(fake);
        RunDraft draft;
        EXPECT_EQ(testing::load_startup_defaults(draft, fake, fake.diagnostics()), 0);
        EXPECT_EQ(draft.settings.year, c.year);
        EXPECT_EQ(draft.settings.month, c.month);
        EXPECT_EQ(draft.unread_input, c.unread);
        EXPECT_EQ(fake.errors(), c.errors);
        EXPECT_EQ(fake.files_tried.back(), a);  // b is never tried
    }
}

class FinishDraft : public ::testing::Test {
protected:
    // Finishes the settings as read so far; returns the status of the end the
    // run came to, written as the program writes it, or -1 when it goes on,
    // its finished settings then in settings.
    int finish() {
        RunDraft draft;
        draft.settings = settings;
        RunOrEnd finished = testing::finish_draft(std::move(draft), fake, fake.diagnostics());
        if (const RunEnd* end = std::get_if<RunEnd>(&finished)) return end_run(*end, fake, fake.diagnostics());
        settings = std::get<moonleaf::Run>(finished).settings;
        return -1;
    }
    FakePlatform fake;
    RunSettings settings;
};

TEST_F(FinishDraft, ClampsYearAndMonth) {
    const struct {
        OutputForm mode;
        int year, month;
        int want_year, want_month;
    } cases[] = {
        {ascii_form, 1700, 5, 1841, 5},       {ascii_form, 2101, 5, 2100, 5},
        {ascii_form, 3000, 5, 2100, 5},       {ascii_form, 1841, 1, 1841, 1},
        {ascii_form, 2100, 12, 2100, 12},     {ascii_form, 2000, 13, 2000, 0},
        {ascii_form, 2000, -1, 2000, 0},      {postscript_form, 2000, 13, 2000, 13},
        {postscript_form, 2000, 99, 2000, 13}, {pcl_form, 2000, 14, 2000, 13},
        {postscript_form, 2000, -5, 2000, 0},  {pdf_form, 2000, 20, 2000, 13},
    };
    for (const auto& c : cases) {
        settings = RunSettings{};
        settings.output = c.mode;
        settings.year = static_cast<std::int16_t>(c.year);
        settings.month = static_cast<std::int16_t>(c.month);
        EXPECT_EQ(finish(), -1);
        EXPECT_EQ(settings.year, c.want_year) << c.year;
        // The table gives the year page as the month that asks for it.
        EXPECT_EQ(settings.year_page ? year_page_month : settings.month, c.want_month) << c.month;
    }
}

// The agenda starts today, or on the first day of the month (January for a
// year) that -m and -y asked for; it ends at the table's end at the latest,
// and has the notes of every year it touches, each settled for its year.
TEST(FinishAgenda, DaysFromTodayOrTheDateAskedFor) {
    const struct {
        Date today;
        bool date_given;
        int year, month;
        std::int64_t days;
        Date first, last;
        std::string errors;
    } cases[] = {
        {date_of(2026, 12, 25), false, 2026, 12, 400, date_of(2026, 12, 25), date_of(2028, 1, 28), ""},
        {date_of(2026, 12, 25), true, 2027, 9, 30, date_of(2027, 9, 1), date_of(2027, 9, 30), ""},
        {date_of(2026, 12, 25), true, 2027, 0, 1, date_of(2027, 1, 1), date_of(2027, 1, 1), ""},
        {date_of(2100, 12, 30), false, 2100, 12, 5, date_of(2100, 12, 30), date_of(2100, 12, 31),
         "moonleaf: -n: the days end with the lunar table, on 31 December 2100\n"},
        {date_of(2100, 12, 1), true, 2100, 12, std::numeric_limits<std::int64_t>::max(), date_of(2100, 12, 1),
         date_of(2100, 12, 31), "moonleaf: -n: the days end with the lunar table, on 31 December 2100\n"},
        // A clock past the table lists its last day.
        {date_of(2150, 6, 1), false, 2100, 6, 3, date_of(2100, 12, 31), date_of(2100, 12, 31),
         "moonleaf: -n: the days end with the lunar table, on 31 December 2100\n"},
    };
    for (const auto& c : cases) {
        FakePlatform fake;
        fake.now = c.today;
        RunDraft draft;
        draft.settings.year = static_cast<std::int16_t>(c.year);
        draft.settings.month = static_cast<std::int16_t>(c.month);
        draft.settings.agenda_days = c.days;
        draft.date_given = c.date_given;
        draft.note_rules.add({.kind = NoteDateKind::fixed,
                              .month = 2,
                              .day = 29,
                              .text = "Leap day",
                              .line_number = 7});
        draft.note_files.push_back("leap.ini");
        RunOrEnd finished = testing::finish_draft(std::move(draft), fake, fake.diagnostics());
        ASSERT_TRUE(std::holds_alternative<moonleaf::Run>(finished));
        const moonleaf::Run& run = std::get<moonleaf::Run>(finished);
        ASSERT_EQ(run.agendas.size(), 1u);
        const AgendaDays& agenda = run.agendas[0];
        EXPECT_EQ(agenda.first, c.first);
        EXPECT_EQ(agenda.last, c.last);
        const int years = year_of(c.last) - year_of(c.first) + 1;
        ASSERT_EQ(agenda.notes.size(), static_cast<std::size_t>(years));
        // Each year's notes are its own: 29 February only where the year has it.
        std::string errors = c.errors;
        for (int year = year_of(c.first); year <= year_of(c.last); ++year) {
            const DayNotes& notes = *agenda.notes[static_cast<std::size_t>(year - year_of(c.first))];
            const bool leap = std::chrono::year{year}.is_leap();
            EXPECT_EQ(notes.notes_of(2, 29).size(), leap ? 1u : 0u) << year;
            if (!leap) errors += "moonleaf: leap.ini:7: no such day in " + std::to_string(year) + "\n";
        }
        EXPECT_EQ(fake.errors(), errors);
    }
}

// The agenda is a text: with pages or iCalendar the run is refused before
// -o truncates anything.
TEST_F(FinishDraft, AgendaIsNoPageDocument) {
    std::string errors;
    for (const OutputForm mode : {postscript_form, pcl_form, pdf_form, icalendar_form}) {
        settings = RunSettings{};
        settings.output = mode;
        settings.year = 2027;
        settings.agenda_days = 10;
        settings.output_path = "/nonexistent/out";
        EXPECT_EQ(finish(), 1);
        errors += "moonleaf: -n lists the days as text; it does not go with -p, -l, -P, -i or -d\n";
    }
    EXPECT_EQ(fake.errors(), errors);
}

// The year page has its own cell layout and glyph size; the keys the user
// set for the cells stay as they were, and a month page's cells and glyphs
// are theirs.
TEST_F(FinishDraft, YearPageHasItsOwnCellLayout) {
    for (const int month : {14, 5}) {
        SCOPED_TRACE("-m " + std::to_string(month));
        settings = RunSettings{};
        settings.output = postscript_form;
        settings.month = static_cast<std::int16_t>(month);
        settings.date_size = 40;
        settings.chinese_dx = 1;
        settings.glyph_size = 30;
        EXPECT_EQ(finish(), -1);
        const bool year_page = month == 14;
        EXPECT_EQ(settings.year_page, year_page);
        EXPECT_EQ(settings.month, year_page ? 0 : 5);
        EXPECT_EQ(settings.date_size, 40);
        EXPECT_EQ(settings.chinese_dx, 1);
        EXPECT_EQ(settings.glyph_size, year_page ? year_page_glyph_size : 30);
        const CellLayout cells = settings.month_cells();
        EXPECT_EQ(cells.date_size, 40);
        EXPECT_EQ(cells.chinese_dx, 1);
        EXPECT_TRUE(cells.weekend_marks);
    }
    const CellLayout year = year_page_months.cells;
    EXPECT_EQ(year.date_size, 8);
    EXPECT_EQ(year.date_dx, 10);
    EXPECT_EQ(year.date_dy, 40);
    EXPECT_EQ(year.chinese_dx, 10);
    EXPECT_EQ(year.chinese_dy, 10);
    EXPECT_FALSE(year.weekend_marks);
}

TEST_F(FinishDraft, DeskCalendarsArePages) {
    const struct {
        OutputForm mode;
        int desk, month;
        OutputForm want_mode;
        int want_month;
    } cases[] = {
        {ascii_form, 2, 5, postscript_form, 5},
        {gb_form, 4, 5, postscript_form, 5},
        {ascii_form, 1, 13, postscript_form, 0},  // the month is settled first
        {pcl_form, 2, 5, pcl_form, 5},
        {pcl_form, 4, 5, pcl_form, 5},
        {pcl_form, 0, 5, pcl_form, 5},
        {pcl_form, 3, 13, pcl_form, 13},
        {postscript_form, 0, 13, postscript_form, 13},
        {pdf_form, 3, 5, pdf_form, 5},
        {pdf_form, 4, 13, pdf_form, 13},
    };
    for (const auto& c : cases) {
        settings = RunSettings{};
        settings.output = c.mode;
        settings.desk = static_cast<DeskMode>(c.desk);
        settings.month = static_cast<std::int16_t>(c.month);
        settings.year = 2000;
        EXPECT_EQ(finish(), -1);
        EXPECT_EQ(settings.output, c.want_mode) << c.desk;
        EXPECT_EQ(settings.year_page ? year_page_month : settings.month, c.want_month) << c.desk;
    }
}

TEST_F(FinishDraft, OutputFileThatCannotBeCreated) {
    settings.year = 2000;
    settings.output_path = "/nonexistent/dir/out.txt";
    EXPECT_EQ(finish(), 1);
    EXPECT_EQ(fake.errors(), "moonleaf: cannot create /nonexistent/dir/out.txt: No such file or directory\n");
}

// PDF and PCL are bytes for a printer or a viewer: to a terminal they are
// refused, with status 1, whether standard output is the default or named
// by -o; to a file, a device named by -o, or a pipe they are written, and the
// text forms, PostScript among them, are printed on a terminal too.
TEST_F(FinishDraft, NoBinaryDocumentAtATerminal) {
    const testing::TempDir dir;
    const struct {
        OutputForm mode;
        DeskMode desk;
        const char* refused;  // the document's name in the message; null: printed
    } modes[] = {
        {pdf_form, DeskMode::none, "PDF"},       {pcl_form, DeskMode::none, "PCL"},
        {pcl_form, DeskMode::week, "PCL"},       {postscript_form, DeskMode::none, nullptr},
        {ascii_form, DeskMode::week, nullptr},   // desk pages in PostScript
        {utf8_simplified_form, DeskMode::none, nullptr}, {icalendar_form, DeskMode::none, nullptr},
    };
    const std::string file = (dir.path() / "out").string();
    const struct {
        std::optional<std::string> output;  // -o; none for standard output
        bool standard_output;               // a name of the process's standard output
    } outputs[] = {
        {std::nullopt, true}, {file, false},           {"/dev/null", false},
        {"/dev/stdout", true}, {"/dev/fd/1", true}, {"/proc/self/fd/1", true},
    };
    for (const auto& m : modes) {
        for (const bool terminal : {false, true}) {
            for (const auto& o : outputs) {
                SCOPED_TRACE(std::to_string(static_cast<int>(m.mode.kind)) + (terminal ? " terminal" : "") + " -o " +
                             o.output.value_or("(none)"));
                FakePlatform run;
                run.output_at_terminal = terminal;
                RunDraft draft;
                draft.settings.year = 2000;
                draft.settings.month = 5;
                draft.settings.output = m.mode;
                draft.settings.desk = m.desk;
                draft.settings.output_path = o.output;
                RunOrEnd finished = testing::finish_draft(std::move(draft), run, run.diagnostics());
                const bool refused = m.refused != nullptr && terminal && o.standard_output;
                ASSERT_EQ(std::holds_alternative<RunEnd>(finished), refused);
                if (!refused) continue;
                EXPECT_EQ(end_run(std::get<RunEnd>(finished), run, run.diagnostics()), 1);
                EXPECT_EQ(run.errors(), std::string("moonleaf: will not write a ") + m.refused +
                                            " document to a terminal; use -o FILE or a pipe\n");
                EXPECT_EQ(run.output(), "");
                EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
            }
        }
    }
}

}  // namespace
}  // namespace moonleaf
