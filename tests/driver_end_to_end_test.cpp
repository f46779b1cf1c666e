// The whole program as a user runs it: usage, resource files along PATH,
// output files and their failures.
#include <gtest/gtest.h>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

constexpr const char* usage_head = "MOONLEAF - Chinese Calendar Producer, Version 1.1\n";

TEST(Program, EmptyCommandLineShowsUsageEvenWithResourceFile) {
    RunOptions options;
    options.files["moonleaf.ini"] = "Year: 2000\nMonth: 5\n";
    const auto result = run_moonleaf({}, options);
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(usage_head, 0), 0u);
}

TEST(Program, OptionErrorPausesForOneKeyWithoutHanging) {
    const auto result = run_moonleaf({"-y", "2000", "-m", "5", "-x"});  // standard input is empty
    EXPECT_EQ(result.status, 255);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err.rfind(std::string(MOONLEAF_BINARY) + ": illegal option -- x\n\n\nPress any key to continue ...\n" +
                                   usage_head,
                               0),
              0u)
        << result.err;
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
    EXPECT_EQ(result.err, "File './moonleaf.ini': Unknown command in line 3\n");
}

TEST(Program, AllTwelveMonths) {
    const auto result = run_moonleaf({"-a", "-y", "2000", "-m", "0"});
    EXPECT_EQ(result.status, 0);
    std::size_t months = 0;
    for (std::size_t at = 0; (at = result.out.find("Sunday    Monday", at)) != std::string::npos; ++at) ++months;
    EXPECT_EQ(months, 12u);
}

TEST(Program, OutputFileOnlyTheLastIsCreated) {
    testing::TempDir dir;
    RunOptions options;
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
        {{"-y", "2000", "-m", "5", "-o", "/nonexistent/out.txt"}, "cannot create file /nonexistent/out.txt\n"},
        {{"-y", "2000", "-m", "5", "-o", "/tmp"}, "cannot create file /tmp\n"},
        {{"-y", "2000", "-m", "5", "-o", "/dev/full"}, "cannot write file /dev/full\n"},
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
    EXPECT_EQ(result.err, "cannot write standard output\n");
}

}  // namespace
}  // namespace moonleaf
