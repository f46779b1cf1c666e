// The whole program as a user runs it: usage, resource files along PATH,
// output files and their failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

// Only this first line of the usage is pinned. The tests look for it with rfind(..., 0), which
// tries position 0 alone and so means "starts with".
constexpr const char* usage_head = "MOONLEAF - Chinese Calendar Producer, Version 1.1\n";

// The file holds a year and a month, yet a run without arguments must still end in usage on the
// error stream, with status 255.
TEST(Program, EmptyCommandLineShowsUsageEvenWithResourceFile) {
    RunOptions options;
    options.files["moonleaf.ini"] = "Year: 2000\nMonth: 5\n";
    const auto result = run_moonleaf({}, options);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(usage_head, 0), 0u);
}

TEST(Program, OptionErrorWithoutATerminalShowsUsageAtOnce) {
    const auto result = run_moonleaf({"-y", "2000", "-m", "5", "-x"});  // standard input is a file
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    // The program's name without its directory, as the GNU tools give it.
    EXPECT_EQ(result.err.rfind(std::string("moonleaf: illegal option -- x\n") + usage_head, 0), 0u)
        << result.err;
}

TEST(Program, HelpAndVersionOnStandardOutput) {
    const auto help = run_moonleaf({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(usage_head, 0), 0u);
    EXPECT_EQ(help.err, "");
    const auto version = run_moonleaf({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "moonleaf 1.1\n");
    EXPECT_EQ(version.err, "");

    // An answer that cannot be written is no success.
    const auto full = testing::run_command(
        {"/bin/sh", "-c", std::string("\"") + MOONLEAF_BINARY + "\" --version >/dev/full; echo $?"});
    EXPECT_EQ(full.out, "1\n");
    EXPECT_EQ(full.err, "moonleaf: cannot write standard output: No space left on device\n");
}

// The output and the status stay those of the run; a line on the error stream
// tells what was changed or ignored.
TEST(Program, WarningsChangeNeitherOutputNorStatus) {
    const std::string name = "moonleaf";
    const struct {
        std::vector<std::string> arguments, same_as;
        std::string errors;
    } cases[] = {
        {{"-y", "2101", "-m", "5"}, {"-y", "2100", "-m", "5"}, name + ": year 2101 is past 2100; printing 2100\n"},
        {{"-y", "67536", "-m", "5"}, {"-y", "2000", "-m", "5"},
         name + ": -y \"67536\" does not fit 16 bits; taking 2000\n"},
        {{"-y", "2000", "-m", "may"}, {"-y", "2000", "-m", "0"}, name + ": -m \"may\" is not a number; taking 0\n"},
        {{"-y", "2000", "-m", "1", "-d", "x"}, {"-y", "2000", "-m", "1", "-d", "0"},
         name + ": -d \"x\" is not a number; taking 0\n"},
        {{"-y", "2000", "-m", "5", "report", "2027"}, {"-y", "2000", "-m", "5"},
         name + ": ignoring the words that name no date: report 2027\n"},
        {{"13", "2101"}, {"-y", "2100", "-m", "0"}, name + ": year 2101 is past 2100; printing 2100\n"},
        {{"-n", "40", "-y", "2100", "-m", "12"}, {"-n", "31", "-y", "2100", "-m", "12"},
         name + ": -n: the days end with the lunar table, on 31 December 2100\n"},
    };
    for (const auto& c : cases) {
        const auto warned = run_moonleaf(c.arguments);
        const auto plain = run_moonleaf(c.same_as);
        EXPECT_EQ(warned.status, 0) << c.errors;
        EXPECT_EQ(warned.err, c.errors);
        EXPECT_EQ(warned.out, plain.out) << c.errors;
        EXPECT_EQ(plain.err, "");
    }
}

// The month and year words may come before the options, as cal's users
// write them, and print what the same words after the options print; a word
// that names no day ends the run with status 1 and nothing printed.
TEST(Program, WordsBeforeTheOptions) {
    const struct {
        std::vector<std::string> arguments, same_as;
    } cases[] = {
        {{"sep", "2027", "-M"}, {"-M", "sep", "2027"}},
        {{"2027", "-w", "-u"}, {"-w", "-u", "2027"}},
        {{"2027-09-15", "-1", "-u"}, {"-1", "-u", "2027-09-15"}},
        {{"9", "2027", "-p"}, {"-p", "9", "2027"}},
    };
    for (const auto& c : cases) {
        const auto permuted = run_moonleaf(c.arguments);
        const auto plain = run_moonleaf(c.same_as);
        EXPECT_EQ(permuted.status, 0) << permuted.err;
        EXPECT_EQ(permuted.err, "");
        EXPECT_EQ(permuted.out, plain.out);
    }
    const struct {
        std::vector<std::string> arguments;
        std::string message;
    } refusals[] = {
        {{"-1", "2101-01-01"}, "2101-01-01 is outside the calendar, 1841-01-01 to 2100-12-31"},
        {{"-1", "2026/06/13"}, "2026/06/13 is not a date: write it as YYYY-MM-DD (2027-09-15)"},
        {{"2027", "9"}, "2027 is not a month: the words are the month, then the year (9 2027, sep 2027)"},
    };
    for (const auto& r : refusals) {
        const auto refused = run_moonleaf(r.arguments);
        EXPECT_EQ(refused.status, 1) << r.message;
        EXPECT_EQ(refused.out, "");
        EXPECT_EQ(refused.err, "moonleaf: " + r.message + "\n");
    }
}

TEST(Program, ResourceFileIsFoundAlongPath) {
    testing::TempDir dir;
    dir.write("etc/moonleaf.ini", "Year: 1999\nMonth: 3\n");
    RunOptions options;
    options.path_variable = "/nonexistent:" + (dir.path() / "etc").string();
    const auto found = run_moonleaf({"-a"}, options);
    EXPECT_EQ(found.status, 0);
    EXPECT_NE(found.out.find("March 1999"), std::string::npos);

    // The options override it, and a -r file read after them overrides the options.
    const auto overridden = run_moonleaf({"-y", "2001", "-m", "4"}, options);
    EXPECT_NE(overridden.out.find("April 2001"), std::string::npos);
    // This file sets only the year, so the month stays 4 from -m and the heading reads April 2002.
    // Order on the command line decides, and -r stands last.
    options.files["my.ini"] = "Year: 2002\n";
    const auto later = run_moonleaf({"-y", "2001", "-m", "4", "-r", "my.ini"}, options);
    EXPECT_NE(later.out.find("April 2002"), std::string::npos);
}

TEST(Program, CurrentDirectoryComesFirstAndPathMayBeUnset) {
    RunOptions options;
    options.path_variable = std::nullopt;
    options.files["moonleaf.ini"] = "Year: 1995\nMonth: 7\nBogus line\n";
    const auto result = run_moonleaf({"-a"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("July 1995"), std::string::npos);
    EXPECT_EQ(result.err, "moonleaf: ./moonleaf.ini:3: unknown command\n");
}

// A moonleaf.ini that is there but cannot be read is told of as a -r file
// is, and the calendar is printed without it, with status 2; the search ends
// at it. A missing one, or one in a directory of PATH that the user may not
// search, is passed over in silence.
TEST(Program, StartupFileThatCannotBeRead) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const fs::path root = dir.path();
    fs::permissions(root, fs::perms::others_exec | fs::perms::others_read, fs::perm_options::add);
    const auto folder = [&root](const char* name, fs::perms perms) {
        fs::create_directories(root / name);
        fs::permissions(root / name, perms);
        return (root / name).string();
    };
    const fs::perms open = fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec;
    const std::string later = folder("later", open);
    dir.write("later/moonleaf.ini", "Year: 1999\nMonth: 3\n");
    const std::string as_directory = folder("as-directory", open);
    fs::create_directory(root / "as-directory" / "moonleaf.ini");
    const std::string as_fifo = folder("as-fifo", open);
    ASSERT_EQ(mkfifo((root / "as-fifo" / "moonleaf.ini").c_str(), 0644), 0);
    const std::string locked = folder("locked", open);
    dir.write("locked/moonleaf.ini", "Year: 2001\n");
    fs::permissions(root / "locked" / "moonleaf.ini", fs::perms::none);
    const std::string closed = folder("closed", fs::perms::owner_all);  // no one else may search it
    dir.write("closed/moonleaf.ini", "Year: 2002\n");
    const bool as_root = geteuid() == 0;

    const struct {
        std::string first;  // the PATH entry before "later"
        bool unprivileged;  // as another user: root reads and searches everything
        int status;
        std::string errors;
    } cases[] = {
        {as_directory, false, 2, "moonleaf: resource file " + as_directory + "/moonleaf.ini is not a regular file\n"},
        {as_fifo, false, 2, "moonleaf: resource file " + as_fifo + "/moonleaf.ini is not a regular file\n"},
        {locked, true, 2, "moonleaf: cannot read resource file " + locked + "/moonleaf.ini: Permission denied\n"},
        {closed, true, 0, ""},  // "later" is read
        {"/nonexistent", false, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        if (c.unprivileged && !as_root) continue;  // this user may read them all, or none
        RunOptions options;
        options.working_directory = root.string();
        options.path_variable = c.first + ":" + later;
        options.unprivileged = c.unprivileged;
        const auto run = run_moonleaf({"-a", "-m", "5"}, options);
        if (run.status == testing::cannot_switch_user) GTEST_SKIP() << run.err;
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.errors);
        // Without a file read the year is the clock's, never the later file's.
        EXPECT_EQ(run.out.find("May 1999") != std::string::npos, c.status == 0) << run.out.substr(0, 200);
    }
}

// moonleaf.ini's faulty "Year:" is told as a faulty -y is, at the year's
// clamp; a -y given after it sets the year and nothing is told.
TEST(Program, FaultyYearKeyOfTheStartupFile) {
    RunOptions options;
    options.files["moonleaf.ini"] = "Year: 99999\n";
    const auto result = run_moonleaf({"-a", "-m", "5"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err,
              "moonleaf: ./moonleaf.ini:1: Year: \"99999\" does not fit 16 bits; printing 1841\n");
    EXPECT_EQ(result.out, run_moonleaf({"-a", "-y", "1841", "-m", "5"}).out);
    const auto overridden = run_moonleaf({"-a", "-y", "2001", "-m", "5"}, options);
    EXPECT_EQ(overridden.err, "");
    EXPECT_EQ(overridden.out, run_moonleaf({"-a", "-y", "2001", "-m", "5"}).out);
}

TEST(Program, AllTwelveMonths) {
    const auto result = run_moonleaf({"-a", "-y", "2000", "-m", "0"});
    EXPECT_EQ(result.status, 0);
    std::size_t months = 0;
    // Counts the weekday heading, which stands once over each month. Raising "at" after a hit
    // moves the search on; without it find would return the same place forever.
    for (std::size_t at = 0; (at = result.out.find("Sunday    Monday", at)) != std::string::npos; ++at) ++months;
    EXPECT_EQ(months, 12u);
}

TEST(Program, OutputFileOnlyTheLastIsCreated) {
    testing::TempDir dir;
    RunOptions options;
    // The relative -o names resolve here, so either file would appear in dir. A missing first.txt
    // shows that no file is created as each -o is met.
    options.working_directory = dir.path().string();
    const auto result = run_moonleaf({"-y", "2000", "-m", "5", "-o", "first.txt", "-o", "second.txt"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "first.txt"));
    EXPECT_NE(dir.read("second.txt").find("May 2000"), std::string::npos);
}

TEST(Program, OutputFailures) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"-y", "2000", "-m", "5", "-o", "/nonexistent/out.txt"},
         "moonleaf: cannot create /nonexistent/out.txt: No such file or directory\n"},
        {{"-y", "2000", "-m", "5", "-o", "/tmp"}, "moonleaf: cannot create /tmp: Is a directory\n"},
        {{"-y", "2000", "-m", "5", "-o", "/dev/full"}, "moonleaf: cannot write /dev/full: No space left on device\n"},
        // The Ba Zi table after a text calendar or after a page document.
        {{"-u", "-8", "-y", "2000", "-m", "5", "-o", "/dev/full"},
         "moonleaf: cannot write /dev/full: No space left on device\n"},
        {{"-p", "-8", "-y", "2000", "-m", "5", "-o", "/dev/full"},
         "moonleaf: cannot write /dev/full: No space left on device\n"},
        {{"-P", "-8", "-y", "2000", "-m", "5", "-o", "/dev/full"},
         "moonleaf: cannot write /dev/full: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const auto result = run_moonleaf(c.arguments);
        EXPECT_EQ(result.status, 1) << c.message;
        EXPECT_EQ(result.err, c.message);
        EXPECT_EQ(result.out, "");
    }
}

TEST(Program, StandardOutputThatCannotBeWritten) {
    const auto result = testing::run_command(
        {"/bin/sh", "-c", std::string("exec \"") + MOONLEAF_BINARY + "\" -y 2000 -m 0 >/dev/full"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "moonleaf: cannot write standard output: No space left on device\n");
}

}  // namespace
}  // namespace moonleaf
