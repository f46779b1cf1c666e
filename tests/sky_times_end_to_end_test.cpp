// What -T and "Times:" ask of a run, and the solar terms as timed iCalendar
// events ("ical.events: term-times") as python3-icalendar reads them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::RunOptions;
using testing::run_command;
using testing::run_moonleaf;
using testing::TempDir;

// Lichun 2026 comes at 2026-02-03 20:02 UT: 04:02 in Beijing, 15:02 the day
// before in New York, 05:02 in Tokyo; the full moon before it at 22:09 UT on
// 1 February.
TEST(SkyTimes, TheKeyTheOptionAndTheZone) {
    constexpr const char* beijing =
        "2026-02-02 Mon  L12/15   Full moon 06:09\n"
        "2026-02-04 Wed  L12/17   Lichun (Start of Spring) 04:02\n";
    constexpr const char* plain = "2026-02-04 Wed  L12/17   Lichun (Start of Spring)\n";
    struct Case {
        const char* key;  // the resource file's line; none for -T
        const char* tz;
        const char* out;  // the agenda of 1 to 4 February
        const char* err;
    };
    const Case cases[] = {
        {nullptr, "UTC", beijing, ""},
        {"Times: yes", "UTC", beijing, ""},
        {"times: YES", "JST-9", beijing, ""},
        {"Times: local", "EST5EDT,M3.2.0,M11.1.0",
         "2026-02-01 Sun  L12/14   Full moon 17:09\n"
         "2026-02-04 Wed  L12/17   Lichun (Start of Spring) 02-03 15:02\n",
         ""},
        {"Times: local", "JST-9",
         "2026-02-02 Mon  L12/15   Full moon 07:09\n"
         "2026-02-04 Wed  L12/17   Lichun (Start of Spring) 05:02\n",
         ""},
        {"Times: no", "UTC", plain, ""},
        {"Times: maybe", "UTC", plain, "moonleaf: t.ini:1: Times must be yes, local or no\n"},
    };
    for (const Case& c : cases) {
        RunOptions options;
        options.environment["TZ"] = c.tz;
        std::vector<std::string> arguments = {"-n", "4", "-y", "2026", "-m", "2"};
        if (c.key != nullptr) {
            options.files["t.ini"] = std::string(c.key) + "\n";
            arguments.insert(arguments.end(), {"-r", "t.ini"});
        } else {
            arguments.insert(arguments.begin(), "-T");
        }
        const auto result = run_moonleaf(arguments, options);
        const std::string what = std::string(c.key != nullptr ? c.key : "-T") + " TZ=" + c.tz;
        EXPECT_EQ(result.status, 0) << what;
        EXPECT_EQ(result.err, c.err) << what;
        EXPECT_EQ(result.out, c.out) << what;
    }
}

// Every term of 2026 is a timed event at its instant in UTC, with no end;
// its summary gives the minute in Beijing time. The lunar months stay
// all-day events. "term-times" names the terms too: alone it is a feed of
// the timed terms and nothing else.
TEST(SkyTimes, TermTimesAreTimedEventsInUtc) {
    if (run_command({"/usr/bin/python3", "-c", "import icalendar"}).status != 0)
        GTEST_SKIP() << "no python3-icalendar";
    const struct {
        const char* key;
        bool months;  // the lunar months' starts too
    } feeds[] = {
        {"ical.events: terms, starts, term-times\n", true},
        {"ical.events: term-times\n", false},
        {"ical.events: term-times, starts\n", true},
    };
    for (const auto& feed : feeds) {
        SCOPED_TRACE(feed.key);
        RunOptions options;
        options.files["feed.ini"] = feed.key;
        TempDir dir;
        options.working_directory = dir.path().string();
        const auto result = run_moonleaf({"-i", "-y", "2026", "-m", "0", "-r", "feed.ini", "-o", "out.ics"}, options);
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(result.err, "");
        const auto read = run_command({"/usr/bin/python3", "-c", R"(
import datetime, sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for event in calendar.walk('VEVENT'):
    start = event['DTSTART'].dt
    timed = isinstance(start, datetime.datetime)
    print(event['UID'].split('@')[0], start.isoformat() if timed else 'day', 'DTEND' in event,
          str(event['SUMMARY']).encode().hex())
)",
                                       "out.ics"},
                                      "", dir.path().string());
        ASSERT_EQ(read.status, 0) << read.err;
        int terms = 0;
        int months = 0;
        std::istringstream lines(read.out);
        for (std::string uid, start, has_end, summary; lines >> uid >> start >> has_end >> summary;) {
            if (uid.ends_with("solar-term")) {
                ++terms;
                EXPECT_TRUE(start.ends_with("+00:00")) << uid << " " << start;
                EXPECT_EQ(has_end, "False") << uid;
            } else {
                ++months;
                EXPECT_TRUE(uid.ends_with("lunar-month")) << uid;
                EXPECT_EQ(start, "day") << uid;
            }
            if (uid == "20260204-solar-term") {
                EXPECT_EQ(start, "2026-02-03T20:02:08+00:00");
                // "Lichun 立春 04:02"
                EXPECT_EQ(summary, "4c696368756e20e7ab8be698a52030343a3032");
            }
        }
        EXPECT_EQ(terms, 24);
        if (feed.months) {
            EXPECT_GE(months, 12);
        } else {
            EXPECT_EQ(months, 0);
        }
    }
}

}  // namespace
}  // namespace moonleaf
