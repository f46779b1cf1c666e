// Whole runs in one process, through write_run: every run makes its own
// writer and device, so nothing of one run shows in the next, and a write
// that fails is reported as the program reports it.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "driver/main_routine.h"
#include "driver/startup_inputs.h"
#include "support/startup_steps.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

struct CalendarRun {
    const char* name;
    OutputForm mode;
    DeskMode desk;
    std::int16_t month;
    bool bazi;
};

constexpr CalendarRun runs[] = {
    {"PostScript month pages", postscript_form, DeskMode::none, 0, false},
    {"PostScript desk pages and the Ba Zi table", postscript_form, DeskMode::all_pages, 2, true},
    {"PCL week pages", pcl_form, DeskMode::week, 3, false},
    {"PCL year page", pcl_form, DeskMode::none, year_page_month, false},
    {"GB month and the Ba Zi table", gb_form, DeskMode::none, 5, true},
};

class WriteCalendarTest : public ::testing::Test {
protected:
    // One run of 2000 to standard output, or to the file when a path is given;
    // returns its status.
    int write(const CalendarRun& run, const char* path = nullptr) {
        RunDraft draft;
        RunSettings& settings = draft.settings;
        settings.output = run.mode;
        settings.desk = run.desk;
        settings.year = 2000;
        settings.month = run.month;
        settings.bazi = run.bazi;
        if (path != nullptr) settings.output_path = path;
        RunOrEnd finished = testing::finish_draft(std::move(draft), platform_, platform_.diagnostics());
        return end_run(write_run(std::get<moonleaf::Run>(finished), platform_, platform_.diagnostics()), platform_,
                       platform_.diagnostics());
    }

    // What the run printed, from the end of what was printed before it.
    std::string printed(const CalendarRun& run) {
        const std::size_t before = platform_.output().size();
        EXPECT_EQ(write(run), 0) << run.name;
        return platform_.output().substr(before);
    }

    FakePlatform platform_;
};

// Page counts, selected fonts and the current point start afresh: a second
// run prints what the first printed.
TEST_F(WriteCalendarTest, EachRunStartsAfresh) {
    for (const CalendarRun& run : runs) {
        const std::string first = printed(run);
        ASSERT_FALSE(first.empty()) << run.name;
        EXPECT_EQ(printed(run), first) << run.name;
    }
    // The PostScript trailer counts the pages of its own run only.
    const std::string months = printed(runs[0]);
    EXPECT_NE(months.find("%%Trailer\n%%Pages: 12\n\x04"), std::string::npos);
    EXPECT_EQ(platform_.errors(), "");
}

// The Ba Zi table of a page run is the last page of its document (nine desk
// pages of February 2000, then the table); the end-of-job byte ends the run.
TEST_F(WriteCalendarTest, TheBaZiTableIsTheLastPage) {
    const std::string out = printed(runs[1]);
    const std::size_t table = out.find("(Hour Pillars)");
    const std::size_t last_page = out.rfind("%%Page: ");
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(last_page, std::string::npos);
    EXPECT_LT(last_page, table);
    EXPECT_TRUE(out.ends_with("%%Trailer\n%%Pages: 10\n\x04")) << out.substr(out.size() - 40);
}

// Writes that take a few bytes at a time, or are interrupted, lose nothing;
// a full disk or a file size limit fails the run with the program's message.
TEST_F(WriteCalendarTest, ShortWritesLoseNothingAndFailedOnesAreReported) {
    for (const CalendarRun& run : runs) {
        const std::string whole = printed(run);
        std::string received;
        int writes = 0;
        platform_.raw_writes = [&](int, std::string_view bytes) -> RawWrite {
            if (++writes % 3 == 0) return {0, EINTR};
            const std::size_t taken = std::min<std::size_t>(bytes.size(), 1000);
            received.append(bytes.substr(0, taken));
            return {taken, 0};
        };
        EXPECT_EQ(write(run), 0) << run.name;
        EXPECT_EQ(received, whole) << run.name;

        // Less than the shortest run prints.
        constexpr std::size_t room = 700;
        ASSERT_GT(whole.size(), room) << run.name;
        for (const int error : {ENOSPC, EFBIG}) {
            received.clear();
            platform_.raw_writes = [&](int, std::string_view bytes) -> RawWrite {
                if (received.size() >= room) return {0, error};
                const std::size_t taken = std::min<std::size_t>(bytes.size(), room - received.size());
                received.append(bytes.substr(0, taken));
                return {taken, 0};
            };
            const std::size_t errors_before = platform_.errors().size();
            EXPECT_EQ(write(run), 1) << run.name;
            // The reason is the write's own.
            const std::string reason = std::strerror(error);
            EXPECT_EQ(platform_.errors().substr(errors_before),
                      "moonleaf: cannot write standard output: " + reason + "\n")
                << run.name;
            EXPECT_EQ(received, whole.substr(0, room)) << run.name;

            const std::string path = ::testing::TempDir() + "write_calendar_test.out";
            EXPECT_EQ(write(run, path.c_str()), 1) << run.name;
            EXPECT_TRUE(platform_.errors().ends_with("moonleaf: cannot write " + path + ": " + reason + "\n"))
                << run.name;
        }
        platform_.raw_writes = nullptr;
    }
}

}  // namespace
}  // namespace moonleaf
