// A whole run in one process: every way it ends comes back to the caller as
// a value, written nowhere until end_run writes it as main does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/main_routine.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;

// The words are taken by value because argv points into their own writable characters, which have
// to stay alive and unmoved until run_program returns.
RunEnd run(FakePlatform& platform, std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    // The closing null is there as in main's argv but is not counted: "moonleaf -x" gives three
    // pointers and an argc of 2.
    argv.push_back(nullptr);
    return run_program(static_cast<int>(words.size()), argv.data(), platform, platform.diagnostics());
}

TEST(RunProgram, EndsComeBackAsValues) {
    const struct {
        std::vector<std::string> words;
        const char* source_date_epoch;
        int status;
        EndStream stream;
        std::string text_start;
        std::string warnings = "";  // written as the run went
    } cases[] = {
        {{"moonleaf"}, nullptr, 255, EndStream::error_stream, "MOONLEAF - Chinese Calendar Producer, Version 1.1\n"},
        {{"moonleaf", "-x"}, nullptr, 255, EndStream::error_stream, "MOONLEAF - Chinese Calendar Producer",
         "moonleaf: illegal option -- x\n"},
        {{"moonleaf", "-h"}, nullptr, 255, EndStream::error_stream, "MOONLEAF - Chinese Calendar Producer"},
        {{"moonleaf", "--help"}, nullptr, 0, EndStream::standard_output, "MOONLEAF - Chinese Calendar Producer"},
        {{"moonleaf", "--version"}, nullptr, 0, EndStream::standard_output, "moonleaf 1.1\n"},
        {{"moonleaf", "-y", "2000", "-o", "/nonexistent/dir/x"}, nullptr, 1, EndStream::error_stream,
         "moonleaf: cannot create /nonexistent/dir/x: No such file or directory\n"},
        {{"moonleaf", "-i", "-y", "2000"}, "soon", 1, EndStream::error_stream,
         "moonleaf: SOURCE_DATE_EPOCH is not a number of seconds.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words.back());
        // A new platform for each case, so that neither variables nor captured output carry over
        // from the one before.
        FakePlatform platform;
        // A null entry leaves the variable unset, which is a different case from one set to a
        // malformed value such as "soon".
        if (c.source_date_epoch != nullptr) platform.variables["SOURCE_DATE_EPOCH"] = c.source_date_epoch;
        const RunEnd end = run(platform, c.words);
        EXPECT_EQ(end.status, c.status);
        EXPECT_EQ(end.stream, c.stream);
        EXPECT_TRUE(end.text.starts_with(c.text_start)) << end.text;
        EXPECT_EQ(platform.output(), "");
        // Checked before end_run adds to the same stream: for -x it holds the illegal option line
        // alone, while the usage text is still in end.text.
        EXPECT_EQ(platform.errors(), c.warnings);
        EXPECT_EQ(end_run(end, platform, platform.diagnostics()), c.status);
        // Error output accumulates, so the warnings already there are cut off the front: 30
        // characters for -x, none where warnings is empty.
        const std::string written = c.stream == EndStream::standard_output
                                        ? platform.output()
                                        : platform.errors().substr(c.warnings.size());
        EXPECT_EQ(written, end.text);
    }
}

TEST(RunProgram, ACalendarRunEndsWithNothingToSay) {
    FakePlatform platform;
    platform.real_files = false;  // no moonleaf.ini of the machine's
    const RunEnd end = run(platform, {"moonleaf", "-a", "-y", "2000", "-m", "5"});
    EXPECT_EQ(end.status, 0);
    EXPECT_EQ(end.text, "");
    // The calendar goes to the platform's output during the run itself, which is why end.text
    // stays empty on success.
    EXPECT_NE(platform.output().find("May 2000\n"), std::string::npos) << platform.output();
    EXPECT_EQ(platform.errors(), "");
}

}  // namespace
}  // namespace moonleaf
