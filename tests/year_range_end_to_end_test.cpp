// Ranges of years, -y FIRST-LAST, in every mode as a user runs them: each
// year in turn, in one document, as the single years print them; the range
// clamped like a year, and refused when it runs backwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunResult;

RunResult ok_run(const std::vector<std::string>& arguments) {
    const RunResult run = run_moonleaf(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    return run;
}

std::vector<std::string> with_year(std::vector<std::string> arguments, const std::string& year) {
    arguments.insert(arguments.end(), {"-y", year});
    return arguments;
}

// The pages of a PostScript document, each without its %%Page line (which
// numbers it), and the numbers of those lines.
struct Pages {
    std::vector<std::string> bodies;
    std::vector<std::string> numbers;
};

Pages pages_of(const std::string& document) {
    Pages pages;
    const std::string mark = "%%Page: ";
    for (std::size_t at = document.find(mark); at != std::string::npos;) {
        const std::size_t line_end = document.find('\n', at);
        const std::size_t next = document.find(mark, line_end);
        pages.numbers.push_back(document.substr(at + mark.size(), line_end - at - mark.size()));
        const std::size_t end = next == std::string::npos ? document.find("%%Trailer", line_end) : next;
        pages.bodies.push_back(document.substr(line_end, end - line_end));
        at = next;
    }
    return pages;
}

// The text calendars and the agenda print each year in turn, exactly as the
// single years do.
TEST(YearRange, TextCalendarsPrintEachYearInTurn) {
    const std::vector<std::vector<std::string>> runs = {
        {"-a", "-m", "5"}, {"-u", "-m", "0"}, {"-g", "-m", "2"}, {"-b", "-m", "12"}, {"-u", "-m", "12", "-n", "45"}};
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments[0] + " " + arguments[2]);
        const RunResult range = ok_run(with_year(arguments, "2032-2034"));
        std::string years;
        for (const char* year : {"2032", "2033", "2034"}) years += ok_run(with_year(arguments, year)).out;
        EXPECT_EQ(range.out, years);
        EXPECT_EQ(range.err, "");
    }
    // The Ba Zi table follows the last year, once.
    const RunResult bazi = ok_run({"-a", "-8", "-m", "1", "-y", "2032-2033"});
    const std::string table = "Hour Pillars";
    EXPECT_EQ(bazi.out.find(table), bazi.out.rfind(table));
    EXPECT_GT(bazi.out.find(table), bazi.out.find("January 2033"));
}

// A page document holds the pages of every year, numbered through, each page
// as its own year draws it.
TEST(YearRange, APageDocumentHoldsEveryYearsPagesNumberedThrough) {
    const std::vector<std::vector<std::string>> runs = {
        {"-p", "-m", "0"}, {"-p", "-m", "13"}, {"-p", "-d", "1", "-m", "2"}, {"-p", "-m", "3", "-8"}};
    for (const auto& arguments : runs) {
        SCOPED_TRACE(arguments[1] + " " + arguments[2]);
        const Pages range = pages_of(ok_run(with_year(arguments, "2023-2025")).out);
        std::vector<std::string> bodies;
        for (const char* year : {"2023", "2024", "2025"}) {
            Pages single = pages_of(ok_run(with_year(arguments, year)).out);
            // With Ba Zi the table is the last page, once.
            if (arguments.back() == "-8" && std::string(year) != "2025") single.bodies.pop_back();
            bodies.insert(bodies.end(), single.bodies.begin(), single.bodies.end());
        }
        EXPECT_EQ(range.bodies, bodies);
        for (std::size_t i = 0; i < range.numbers.size(); ++i)
            EXPECT_EQ(range.numbers[i], std::to_string(i + 1) + " " + std::to_string(i));
    }
    const RunResult months = ok_run({"-p", "-m", "0", "-y", "2023-2025"});
    EXPECT_NE(months.out.find("%%Title: Chinese Calendar of 2023-2025\n"), std::string::npos);
    EXPECT_NE(months.out.find("%%Trailer\n%%Pages: 36\n"), std::string::npos);

    // PDF: one document, the pages of every year in its page tree.
    const RunResult pdf = ok_run({"-P", "-m", "0", "-y", "2023-2025"});
    EXPECT_NE(pdf.out.find("/Count 36"), std::string::npos);

    // PCL: one job, the pages of both years with the texts each year prints.
    const testing::PclReadOptions texts_only{.paint = false};
    const testing::PclDocument pcl = testing::read_pcl(ok_run({"-l", "-m", "0", "-y", "2023-2024"}).out, texts_only);
    ASSERT_TRUE(pcl.ok()) << pcl.error;
    std::vector<std::string> want, got;
    for (const char* year : {"2023", "2024"}) {
        const testing::PclDocument one = testing::read_pcl(ok_run({"-l", "-m", "0", "-y", year}).out, texts_only);
        for (const testing::PclPage& page : one.pages)
            for (const testing::PclText& text : page.texts) want.push_back(text.text);
    }
    for (const testing::PclPage& page : pcl.pages)
        for (const testing::PclText& text : page.texts) got.push_back(text.text);
    EXPECT_EQ(pcl.page_count(), 24u);
    EXPECT_EQ(got, want);
}

TEST(YearRange, ACalendarHoldsTheEventsOfEveryYear) {
    testing::RunOptions pinned;
    pinned.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    const RunResult range = run_moonleaf({"-i", "-m", "0", "-y", "2025-2027"}, pinned);
    ASSERT_EQ(range.status, 0) << range.err;
    EXPECT_NE(range.out.find("X-WR-CALNAME:Chinese calendar 2025-2027\r\n"), std::string::npos);
    // The events of the years, in order, as the single years write them.
    auto events = [](const std::string& document) {
        return document.substr(document.find("BEGIN:VEVENT"), document.rfind("END:VCALENDAR") -
                                                                  document.find("BEGIN:VEVENT"));
    };
    std::string years;
    for (const char* year : {"2025", "2026", "2027"}) years += events(run_moonleaf({"-i", "-m", "0", "-y", year}, pinned).out);
    EXPECT_EQ(events(range.out), years);
    const RunResult may = run_moonleaf({"-i", "-m", "5", "-y", "2025-2027"}, pinned);
    EXPECT_NE(may.out.find("X-WR-CALNAME:Chinese calendar May 2025-2027\r\n"), std::string::npos);
}

TEST(YearRange, ClampedLikeAYearAndRefusedBackwards) {
    const std::string name = "moonleaf";  // the name without its directory
    const struct {
        const char* asked;
        const char* printed;
        std::string warning;
    } clamped[] = {
        {"1830-1842", "1841-1842", name + ": years 1830-1842 reach before 1841; printing 1841-1842\n"},
        {"2099-2200", "2099-2100", name + ": years 2099-2200 reach past 2100; printing 2099-2100\n"},
        {"1000-3000", "1841-2100", name + ": years 1000-3000 reach before 1841 and past 2100; printing 1841-2100\n"},
        {"2200-2300", "2100-2100", name + ": years 2200-2300 reach past 2100; printing 2100-2100\n"},
        {"2000-2000", "2000", ""},
        // Not a range: one year, as ever.
        {"2000-", "2000", name + ": -y \"2000-\" is not a number; taking 2000\n"},
        {"-2000", "1841", name + ": year -2000 is before 1841; printing 1841\n"},
    };
    for (const auto& c : clamped) {
        SCOPED_TRACE(c.asked);
        const RunResult run = run_moonleaf({"-a", "-m", "1", "-y", c.asked});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.warning);
        EXPECT_EQ(run.out, run_moonleaf({"-a", "-m", "1", "-y", c.printed}).out);
    }
    // Only the last -y counts, and a later "Year:" key replaces a range.
    EXPECT_EQ(run_moonleaf({"-a", "-m", "1", "-y", "2000-2003", "-y", "2001"}).out,
              run_moonleaf({"-a", "-m", "1", "-y", "2001"}).out);
    testing::RunOptions year_key;
    year_key.files["year.ini"] = "Year: 2010\n";
    EXPECT_EQ(run_moonleaf({"-a", "-m", "1", "-y", "2000-2003", "-r", "year.ini"}, year_key).out,
              run_moonleaf({"-a", "-m", "1", "-y", "2010"}).out);

    const RunResult backwards = run_moonleaf({"-a", "-m", "1", "-y", "2045-2025"});
    EXPECT_EQ(backwards.status, 255);
    EXPECT_EQ(backwards.out, "");
    EXPECT_TRUE(backwards.err.starts_with(name + ": -y 2045-2025: the last year comes before the first\nMOONLEAF"))
        << backwards.err;
}

}  // namespace
}  // namespace moonleaf
