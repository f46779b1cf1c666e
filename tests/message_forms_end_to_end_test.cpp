// Every kind of message the program writes, as a user sees it: the program's
// name without its directory first (the tests start the program by its full
// path), "FILE:LINE:" for a line of a file, the reason for an output that
// failed, and the status each kind of end gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/diagnostics.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

constexpr const char* usage_head = "MOONLEAF - Chinese Calendar Producer, Version 1.1\n";

TEST(MessageForms, EveryFamilyInOneFrame) {
    RunOptions options;
    options.files["notes.ini"] =
        "# family days\n"
        "13/01 No such month\n"
        "Colour: blue\n"
        "Holiday list\n"
        "02+54 Fifth Thursday\n";
    options.files["year.ini"] = "Month: 5\nYear: 99999\n";
    options.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    const struct {
        const char* family;
        std::vector<std::string> arguments;
        int status;
        std::string errors;  // the whole error stream, or its start before the usage text
        bool usage = false;
    } cases[] = {
        {"lines of a file: a note, a key, an unknown command, a day the year lacks",
         {"-p", "-y", "2015", "-m", "2", "-r", "notes.ini"},
         0,
         "moonleaf: notes.ini:2: month out of range\n"
         "moonleaf: notes.ini:3: Colour must be red or none\n"
         "moonleaf: notes.ini:4: unknown command\n"
         "moonleaf: notes.ini:5: no such day in 2015\n"},
        {"a key's faulty year, told at the clamp",
         {"-a", "-r", "year.ini"},
         0,
         "moonleaf: year.ini:2: Year: \"99999\" does not fit 16 bits; printing 1841\n"},
        {"a number of an option", {"-a", "-y", "2000", "-m", "may"}, 0, "moonleaf: -m \"may\" is not a number; taking 0\n"},
        {"words that name no date", {"-a", "-y", "2000", "-m", "5", "report"}, 0,
         "moonleaf: ignoring the words that name no date: report\n"},
        {"a -r file that cannot be read", {"-a", "-y", "2000", "-m", "5", "-r", "missing.ini"}, 2,
         "moonleaf: resource file missing.ini not found\n"},
        {"a font that cannot be read", {"-p", "-y", "2000", "-m", "5", "-f", "missing.ttf"}, 2,
         "moonleaf: cannot read font missing.ttf; drawing the built-in glyphs\n"},
        {"a failure of the run", {"-p", "-y", "2000", "-m", "5", "-n", "10"}, 1,
         "moonleaf: -n lists the days as text; it does not go with -p, -l, -P, -i or -d\n"},
        {"an output that cannot be created", {"-a", "-y", "2000", "-m", "5", "-o", "."}, 1,
         "moonleaf: cannot create .: Is a directory\n"},
        {"an output that cannot be written", {"-a", "-y", "2000", "-m", "5", "-o", "/dev/full"}, 1,
         "moonleaf: cannot write /dev/full: No space left on device\n"},
        // A failed write outweighs the file not read: the document is not whole.
        {"both", {"-a", "-y", "2000", "-m", "5", "-r", "missing.ini", "-o", "/dev/full"}, 1,
         "moonleaf: resource file missing.ini not found\n"
         "moonleaf: cannot write /dev/full: No space left on device\n"},
        {"an unknown option", {"-a", "-x"}, 255, "moonleaf: illegal option -- x\n", true},
        {"an option without its value", {"-a", "-y"}, 255, "moonleaf: option requires an argument -- y\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const auto run = run_moonleaf(c.arguments, options);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(c.usage ? run.err.substr(0, c.errors.size()) : run.err, c.errors);
        if (c.usage) {
            EXPECT_EQ(run.err.substr(c.errors.size(), std::string(usage_head).size()), usage_head);
        }
        // Status 2 is a calendar printed all the same.
        if (c.status == 2) {
            EXPECT_FALSE(run.out.empty());
        }
    }
}

// The status 2 run prints the calendar it would print without the file, and
// a moonleaf.ini that is not there anywhere along PATH is no fault at all.
TEST(MessageForms, AFileNotReadLeavesTheCalendarAndStatusTwo) {
    const auto plain = run_moonleaf({"-a", "-y", "2000", "-m", "5"});
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(plain.err, "");  // no moonleaf.ini in the directory or along PATH
    const auto without = run_moonleaf({"-a", "-y", "2000", "-m", "5", "-r", "missing.ini"});
    EXPECT_EQ(without.status, 2);
    EXPECT_EQ(without.out, plain.out);

    // A second file that can be read still counts: the first one is missing.
    RunOptions options;
    options.files["notes.ini"] = "05/04 Youth Day\n";
    const auto half = run_moonleaf({"-a", "-y", "2000", "-m", "5", "-r", "missing.ini", "-r", "notes.ini"}, options);
    EXPECT_EQ(half.status, 2);
    EXPECT_EQ(half.out, run_moonleaf({"-a", "-y", "2000", "-m", "5", "-r", "notes.ini"}, options).out);

    // The agenda and iCalendar feed end the same way.
    EXPECT_EQ(run_moonleaf({"-a", "-y", "2000", "-m", "5", "-n", "5", "-r", "missing.ini"}).status, 2);
    RunOptions stamped;
    stamped.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    EXPECT_EQ(run_moonleaf({"-i", "-y", "2000", "-m", "5", "-r", "missing.ini"}, stamped).status, 2);
}

// The name as the GNU tools give it; a process started without any first word
// (execve with an empty argv) still says whose message it is.
TEST(MessageForms, ProgramNameIsTheLastPartOfTheCommand) {
    const struct {
        const char* first_word;
        const char* name;
    } cases[] = {
        {"/usr/local/bin/moonleaf", "moonleaf"}, {"./ml", "ml"}, {"moonleaf", "moonleaf"},
        {"", "moonleaf"},                        {"bin/", "moonleaf"}, {nullptr, "moonleaf"},
    };
    for (const auto& c : cases) EXPECT_EQ(program_name(c.first_word), c.name) << (c.first_word ? c.first_word : "none");
}

}  // namespace
}  // namespace moonleaf
