// Ranges of years, -y FIRST-LAST, in every mode as a user runs them: each
// year in turn, in one document, as the single years print them, every month
// of each unless a month is given; the range clamped like a year, and refused
// when it runs backwards.
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <sstream>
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

// What a run printed, in a few words: the month headings of a text calendar
// (their count, the first and the last), the pages of a document as its
// reader counts them, the months that an iCalendar file has events in or an
// agenda lists days of.
using Summary = std::string (*)(const RunResult&);

std::string count_first_last(const std::vector<std::string>& items) {
    if (items.empty()) return "0";
    return std::to_string(items.size()) + " " + items.front() + " " + items.back();
}

std::string month_headings(const std::string& text) {
    static const std::regex heading(
        " *((January|February|March|April|May|June|July|August|September|October|November|December) [0-9]{4})");
    std::vector<std::string> headings;
    std::istringstream lines(text);
    std::smatch match;
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, match, heading)) headings.push_back(match[1]);
    return count_first_last(headings);
}

std::string text_months(const RunResult& run) { return month_headings(run.out); }

std::string gb_months(const RunResult& run) {
    const RunResult decoded = testing::decoded_by_python(run.out, "gb2312");
    return decoded.status == 0 ? month_headings(decoded.out) : "not GB: " + decoded.err;
}

std::string postscript_pages(const RunResult& run) {
    const std::string mark = "%%Trailer\n%%Pages: ";
    const std::size_t at = run.out.find(mark);
    if (at == std::string::npos) return "no trailer";
    return run.out.substr(at + mark.size(), run.out.find('\n', at + mark.size()) - at - mark.size());
}

std::string pcl_pages(const RunResult& run) {
    const testing::PclDocument pcl = testing::read_pcl(run.out, {.paint = false});
    return pcl.ok() ? std::to_string(pcl.page_count()) : "not PCL: " + pcl.error;
}

std::string pdf_pages(const RunResult& run) {
    const testing::TempDir dir;
    const RunResult info = testing::run_command({"pdfinfo", dir.write("c.pdf", run.out).string()});
    static const std::regex pages("(^|\n)Pages: +([0-9]+)\n");
    std::smatch match;
    if (info.status != 0 || !std::regex_search(info.out, match, pages)) return "pdfinfo: " + info.err;
    return match[2];
}

// The name of the calendar, and the months its events start in, as Python's
// icalendar reads them.
std::string icalendar_months(const RunResult& run) {
    const testing::TempDir dir;
    const RunResult read = testing::run_command(
        {"/usr/bin/python3", "-c",
         "import sys, icalendar\n"
         "c = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
         "print(c['X-WR-CALNAME'])\n"
         "for m in sorted({e['DTSTART'].dt.strftime('%Y-%m') for e in c.walk('VEVENT')}): print(m)\n",
         dir.write("c.ics", run.out).string()});
    if (read.status != 0) return "icalendar: " + read.err;
    std::istringstream lines(read.out);
    std::string name;
    std::getline(lines, name);
    std::vector<std::string> months;
    for (std::string line; std::getline(lines, line);) months.push_back(line);
    return name + ": " + count_first_last(months);
}

// The months of the agenda's lines, "2027-01-05 Tue ...", in order.
std::string agenda_months(const RunResult& run) {
    std::vector<std::string> months;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);)
        if (months.empty() || months.back() != line.substr(0, 7)) months.push_back(line.substr(0, 7));
    return count_first_last(months);
}

// A range is years: without -m (or a "Month:" key) every mode prints every
// month of every year, whatever month the clock is in; with -m the month of
// each year. A single year without -m keeps to the clock's month, but an
// iCalendar file is one of whole years.
TEST(YearRange, WithoutAMonthEveryModePrintsEveryMonthOfEachYear) {
    static constexpr const char* month_names[] = {"January", "February", "March",     "April",   "May",      "June",
                                                  "July",    "August",   "September", "October", "November", "December"};
    const std::time_t now = std::time(nullptr);
    const std::string this_month = std::string(month_names[std::gmtime(&now)->tm_mon]) + " 2027";  // TZ=UTC
    const struct {
        std::vector<std::string> arguments;
        Summary summary;
        std::string printed;
    } cases[] = {
        {{"-a", "-y", "2027-2028"}, text_months, "24 January 2027 December 2028"},
        {{"-a", "-y", "2027-2028", "-m", "5"}, text_months, "2 May 2027 May 2028"},
        {{"-m", "5", "-a", "-y", "2027-2028"}, text_months, "2 May 2027 May 2028"},
        {{"-a", "-y", "2027"}, text_months, "1 " + this_month + " " + this_month},
        {{"-u", "-y", "2027-2028"}, text_months, "24 January 2027 December 2028"},
        {{"-u", "-y", "2027-2028", "-m", "5"}, text_months, "2 May 2027 May 2028"},
        {{"-g", "-y", "2027-2028"}, gb_months, "24 January 2027 December 2028"},
        {{"-g", "-y", "2027-2028", "-m", "5"}, gb_months, "2 May 2027 May 2028"},
        {{"-p", "-y", "2027-2028"}, postscript_pages, "24"},
        {{"-p", "-y", "2027-2028", "-m", "5"}, postscript_pages, "2"},
        {{"-p", "-y", "2027"}, postscript_pages, "1"},
        {{"-l", "-y", "2027-2028"}, pcl_pages, "24"},
        {{"-l", "-y", "2027-2028", "-m", "5"}, pcl_pages, "2"},
        {{"-P", "-y", "2027-2028"}, pdf_pages, "24"},
        {{"-P", "-y", "2027-2028", "-m", "5"}, pdf_pages, "2"},
        // A week a page: 53 weeks touch 2027, and 53 touch 2028.
        {{"-p", "-d", "0", "-y", "2027-2028"}, postscript_pages, "106"},
        {{"-p", "-d", "0", "-y", "2027-2028", "-m", "5"}, postscript_pages, "11"},
        {{"-p", "-m", "13", "-y", "2027-2028"}, postscript_pages, "2"},
        {{"-i", "-y", "2027-2028"}, icalendar_months, "Chinese calendar 2027-2028: 24 2027-01 2028-12"},
        {{"-i", "-y", "2027-2028", "-m", "5"}, icalendar_months, "Chinese calendar May 2027-2028: 2 2027-05 2028-05"},
        {{"-i", "-y", "2027"}, icalendar_months, "Chinese calendar 2027: 12 2027-01 2027-12"},
        {{"-i", "-y", "2027", "-m", "5"}, icalendar_months, "Chinese calendar May 2027: 1 2027-05 2027-05"},
        // Each year's agenda starts on the first day of its month, January
        // when no month was given.
        {{"-n", "31", "-y", "2027-2028"}, agenda_months, "2 2027-01 2028-01"},
        {{"-n", "31", "-y", "2027-2028", "-m", "5"}, agenda_months, "2 2027-05 2028-05"},
    };
    testing::RunOptions pinned;
    pinned.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    for (const auto& c : cases) {
        std::string words;
        for (const std::string& word : c.arguments) words += word + " ";
        SCOPED_TRACE(words);
        const RunResult run = run_moonleaf(c.arguments, pinned);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(c.summary(run), c.printed);
    }

    // A "Month:" key is a month given, as -m is.
    testing::RunOptions month_key;
    month_key.files["may.ini"] = "Month: 5\n";
    EXPECT_EQ(month_headings(run_moonleaf({"-a", "-r", "may.ini", "-y", "2027-2028"}, month_key).out),
              "2 May 2027 May 2028");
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
        // The ends are years however many digits they have.
        {"2000-99999", "2000-2100", name + ": years 2000-99999 reach past 2100; printing 2000-2100\n"},
        {"65536-65537", "2100", name + ": years 65536-65537 reach past 2100; printing 2100-2100\n"},
        {"2099-123456789012345678901234567890", "2099-2100",
         name + ": years 2099-123456789012345678901234567890 reach past 2100; printing 2099-2100\n"},
        {"01999-0002001 ", "1999-2001", ""},
        // Not a range: one year, as ever.
        {"2000-", "2000", name + ": -y \"2000-\" is not a number; taking 2000\n"},
        {"-2000", "1841", name + ": year -2000 is before 1841; printing 1841\n"},
        {"-5-2000", "1841", name + ": -y \"-5-2000\" is not a number; printing 1841\n"},
        {"2000-2001x", "2000", name + ": -y \"2000-2001x\" is not a number; taking 2000\n"},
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

    for (const char* asked : {"2045-2025", "99999-2000", "100000-99999"}) {
        const RunResult backwards = run_moonleaf({"-a", "-m", "1", "-y", asked});
        EXPECT_EQ(backwards.status, 255);
        EXPECT_EQ(backwards.out, "");
        EXPECT_TRUE(backwards.err.starts_with(name + ": -y " + asked + ": the last year comes before the first\nMOONLEAF"))
            << backwards.err;
    }
}

}  // namespace
}  // namespace moonleaf
