// The days at the far end of the table and the days that other tables
// dispute, in every output mode of the built program: each shows the lunar
// date the table gives, whatever prints it.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <vector>

#include "glyphs/phrases.h"
#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/glyph_calls.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunResult;

using testing::glyph_calls;

struct EdgeDay {
    int year, month, day;
    const char* ascii;        // the cell's mark in brackets, and Y (month start) or R (leap month start)
    const char* simplified;   // the cell's text in -u
    const char* traditional;  // and in -t
    std::string page;         // the glyph calls on the month page
    const char* event;        // the iCalendar summary of the day, or nullptr for no event
    const char* why;
};

const std::vector<EdgeDay>& edge_days() {
    static const std::vector<EdgeDay> days = {
        {2061, 1, 1, "[10]", "初十", "初十", glyph_calls(lunar_day_names[10]), nullptr, "the first day past the old table"},
        {2061, 1, 21, "[ 1]Y", "正月", "正月", glyph_calls(lunar_month_names[1]), "正月大\\, 1st lunar month (30 days)",
         "the Spring Festival of 2061"},
        {2061, 4, 20, "[ 3]R", "闰三月", "閏三月", glyph_calls(leap_mark) + glyph_calls(lunar_month_names[3]),
         "闰三月小\\, leap 3rd lunar month (29 days)", "the leap month after month 3"},
        {2057, 9, 28, "[30]", "三十", "三十", glyph_calls(lunar_day_names[30]), nullptr,
         "the new moon comes seconds after midnight: still month 8"},
        {2057, 9, 29, "[ 9]Y", "九月", "九月", glyph_calls(lunar_month_names[9]), "九月小\\, 9th lunar month (29 days)", ""},
        {2089, 9, 3, "[29]", "廿九", "廿九", glyph_calls(lunar_day_names[29]), nullptr, ""},
        {2089, 9, 4, "[ 8]Y", "八月", "八月", glyph_calls(lunar_month_names[8]), "八月大\\, 8th lunar month (30 days)",
         "the new moon comes minutes before midnight"},
        {2097, 8, 7, "[ 7]Y", "七月", "七月", glyph_calls(lunar_month_names[7]), "七月大\\, 7th lunar month (30 days)",
         "the new moon comes seconds before midnight"},
        {2097, 8, 8, "[ 2]", "初二", "初二", glyph_calls(lunar_day_names[2]), nullptr, ""},
        {2100, 12, 31, "[12]Y", "十二月", "十二月", glyph_calls(lunar_month_names[12]), "十二月小\\, 12th lunar month (29 days)",
         "the last day printed"},
    };
    return days;
}

std::string trace(const EdgeDay& d) {
    return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day) + " " + d.why;
}

std::vector<std::string> month_of(const EdgeDay& d, const char* mode) {
    return {mode, "-y", std::to_string(d.year), "-m", std::to_string(d.month)};
}

std::string run(const std::vector<std::string>& arguments) {
    const RunResult r = run_moonleaf(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

// A text calendar cell: the day number, right-aligned in two columns, then its mark.
std::string cell(int day, const std::string& mark) { return (day < 10 ? " " : "") + std::to_string(day) + " " + mark; }

TEST(EdgeDays, TextCalendars) {
    for (const EdgeDay& d : edge_days()) {
        SCOPED_TRACE(trace(d));
        EXPECT_NE(run(month_of(d, "-a")).find(cell(d.day, d.ascii)), std::string::npos);
        EXPECT_NE(run(month_of(d, "-u")).find(cell(d.day, d.simplified)), std::string::npos);
        EXPECT_NE(run(month_of(d, "-t")).find(cell(d.day, d.traditional)), std::string::npos);
    }
}

// GB and BIG-5 are the UTF-8 calendars in other bytes; HZ, whose shift codes
// take the room of the blank, shows the day's text right after its number.
TEST(EdgeDays, ChineseCodes) {
    const struct { const char* option; const char* codec; const char* utf8_option; } codes[] = {
        {"-g", "gb2312", "-u"}, {"-z", "hz", nullptr}, {"-b", "big5", "-t"}};
    for (const EdgeDay& d : edge_days()) {
        SCOPED_TRACE(trace(d));
        for (const auto& code : codes) {
            const RunResult decoded = testing::decoded_by_python(run(month_of(d, code.option)), code.codec);
            ASSERT_EQ(decoded.status, 0) << code.codec << ": " << decoded.err;
            if (code.utf8_option != nullptr) {
                EXPECT_EQ(decoded.out, run(month_of(d, code.utf8_option))) << code.codec;
            } else {
                const std::string number = (d.day < 10 ? " " : "") + std::to_string(d.day);
                EXPECT_NE(decoded.out.find(number + d.simplified), std::string::npos) << code.codec;
            }
        }
    }
}

// On the month page each cell draws its day number, then its glyphs.
TEST(EdgeDays, PostScriptMonthPages) {
    const std::regex cell_pattern(R"(\((\d+)\)[SO]\n\d+ \d+ m ((?:z[0-9a-f]{2} )+))");
    for (const EdgeDay& d : edge_days()) {
        SCOPED_TRACE(trace(d));
        const std::string page = run(month_of(d, "-p"));
        std::map<int, std::string> shown;
        for (std::sregex_iterator m(page.begin(), page.end(), cell_pattern), end; m != end; ++m)
            shown.emplace(std::stoi((*m)[1]), (*m)[2]);
        EXPECT_EQ(shown[d.day], d.page);
        if (!testing::ghostscript_available()) continue;
        const testing::GhostscriptRun gs = testing::interpret_postscript(page);
        EXPECT_TRUE(gs.clean()) << gs.messages;
        EXPECT_EQ(gs.pages, 1);
    }
}

// Under "Style: wall" a month's first cell adds its length after the name
// (大 for 30 days, 小 for 29, as the feed's summary says); the classic pages
// and a page without a style keep the name alone.
TEST(EdgeDays, WallPagesGiveTheLunarMonthsLength) {
    const std::regex cell_pattern(R"(\((\d+)\)[SO]\n\d+ \d+ m ((?:z[0-9a-f]{2} )+))");
    for (const char* style : {"Style: wall\n", "Style: classic\n", ""}) {
        for (const EdgeDay& d : edge_days()) {
            if (d.event == nullptr) continue;
            SCOPED_TRACE(trace(d) + " " + style);
            testing::RunOptions options;
            options.files["style.ini"] = style;
            std::vector<std::string> arguments = month_of(d, "-p");
            arguments.insert(arguments.end(), {"-r", "style.ini"});
            const RunResult r = run_moonleaf(arguments, options);
            ASSERT_EQ(r.status, 0) << r.err;
            std::map<int, std::string> shown;
            for (std::sregex_iterator m(r.out.begin(), r.out.end(), cell_pattern), end; m != end; ++m)
                shown.emplace(std::stoi((*m)[1]), (*m)[2]);
            const bool wall = std::string_view(style).starts_with("Style: wall");
            const int days = std::string_view(d.event).ends_with("(30 days)") ? 30 : 29;
            EXPECT_EQ(shown[d.day], wall ? d.page + glyph_calls(month_length_mark(days)) : d.page);
        }
    }
}

TEST(EdgeDays, PclMonthPagesRead) {
    for (const EdgeDay& d : edge_days()) {
        SCOPED_TRACE(trace(d));
        const testing::PclDocument doc = testing::read_pcl(run(month_of(d, "-l")), {.paint = false});
        ASSERT_TRUE(doc.ok()) << doc.error << " at byte " << doc.error_offset;
        EXPECT_EQ(doc.page_count(), 1u);
    }
}

TEST(EdgeDays, IcalendarEvents) {
    for (const EdgeDay& d : edge_days()) {
        SCOPED_TRACE(trace(d));
        testing::RunOptions pinned;
        pinned.environment["SOURCE_DATE_EPOCH"] = "1700000000";
        const RunResult r = run_moonleaf(month_of(d, "-i"), pinned);
        ASSERT_EQ(r.status, 0) << r.err;
        char start[32];
        std::snprintf(start, sizeof start, "DTSTART;VALUE=DATE:%04d%02d%02d\r\n", d.year, d.month, d.day);
        const std::size_t at = r.out.find(start);
        if (d.event == nullptr) {
            EXPECT_EQ(at, std::string::npos);
            continue;
        }
        ASSERT_NE(at, std::string::npos);
        const std::size_t summary = r.out.find("SUMMARY:", at);
        ASSERT_NE(summary, std::string::npos);
        EXPECT_EQ(r.out.substr(summary + 8, r.out.find("\r\n", summary) - summary - 8), d.event);
    }
}

// The last year page read back by the PCL reader (Ghostscript reads its
// PostScript form in the year page tests).
TEST(EdgeDays, PclYearPageOf2100Reads) {
    const testing::PclDocument doc = testing::read_pcl(run({"-l", "-y", "2100", "-m", "13"}), {.paint = false});
    ASSERT_TRUE(doc.ok()) << doc.error << " at byte " << doc.error_offset;
    EXPECT_EQ(doc.page_count(), 1u);
}

}  // namespace
}  // namespace moonleaf
