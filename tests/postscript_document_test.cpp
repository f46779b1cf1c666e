// The PostScript documents the program writes for month pages, checked on
// their bytes and by Ghostscript.
#include <gtest/gtest.h>

#include <string>

#include "postscript_capture.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::count_of;

// The bytes are checked before Ghostscript is asked for, so a machine without it still tests them,
// even though the test is then reported as skipped.
TEST(PostScriptDocument, OneMonthIsOnePage) {
    const testing::RunResult run = testing::run_moonleaf({"-p", "-y", "2000", "-m", "5"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("%!PS-Adobe-2.0\n%%Title: Chinese Calendar of May 2000\n"));
    // The colon and blank keep the trailer's "%%Pages:" from being counted, and the leading line
    // end admits only comments that start a line.
    EXPECT_EQ(count_of(run.out, "\n%%Page: "), 1);
    EXPECT_NE(run.out.find("\n%%Page: 1 0\nsave 594 0 translate 90 rotate\n12 0 SF 0 0 m\n"), std::string::npos);
    EXPECT_TRUE(run.out.ends_with("restore showpage\n%%Trailer\n%%Pages: 1\n\x04"));
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const testing::GhostscriptRun gs = testing::interpret_postscript(run.out);
    EXPECT_TRUE(gs.clean()) << gs.messages;
    EXPECT_EQ(gs.pages, 1);
}

TEST(PostScriptDocument, WholeYearIsTwelvePages) {
    // Month 0 asks for the whole year, and the title then names no month.
    const testing::RunResult run = testing::run_moonleaf({"-p", "-y", "2000", "-m", "0"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\n%%Title: Chinese Calendar of 2000\n"), std::string::npos);
    // Each search starts just after the previous find, so the pages must come in order, from "1 0"
    // to "12 11". The counts below then rule out extra pages.
    std::size_t at = 0;
    for (int n = 1; n <= 12; ++n) {
        const std::string page = "\n%%Page: " + std::to_string(n) + " " + std::to_string(n - 1) + "\n";
        const std::size_t found = run.out.find(page, at);
        ASSERT_NE(found, std::string::npos) << page;
        at = found + 1;
    }
    EXPECT_EQ(count_of(run.out, "\n%%Page: "), 12);
    EXPECT_EQ(count_of(run.out, "restore showpage\n"), 12);
    EXPECT_TRUE(run.out.ends_with("restore showpage\n%%Trailer\n%%Pages: 12\n\x04"));
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const testing::GhostscriptRun gs = testing::interpret_postscript(run.out);
    EXPECT_TRUE(gs.clean()) << gs.messages;
    EXPECT_EQ(gs.pages, 12);
}

// The first and last years, whose small calendars show months outside the
// lunar table, and a page with notes that need escaping.
TEST(PostScriptDocument, EdgeMonthsAndEscapedNotesInterpret) {
    // Skips before any run, so without Ghostscript the expected texts are not checked either.
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    // January 1841 must also show the month before it, and December 2100 the month after.
    const struct {
        std::vector<std::string> arguments;
        const char* expected;
    } cases[] = {
        {{"-p", "-y", "1841", "-m", "1"}, "(December  1840)S"},
        {{"-p", "-y", "2100", "-m", "12"}, "(January  2101)S"},
        {{"-p", "-y", "2000", "-m", "5", "-r", "notes.ini"}, "(a\\(b\\)c\\\\d)S"},
    };
    testing::RunOptions options;
    // All three runs get this file, but only the third names it with -r. Unescaped, the lone
    // parenthesis of the second note would leave its PostScript string open.
    options.files["notes.ini"] = "05/10* a(b)c\\d\n05/11 (unbalanced\n";
    for (const auto& c : cases) {
        const testing::RunResult run = testing::run_moonleaf(c.arguments, options);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << c.expected;
        const testing::GhostscriptRun gs = testing::interpret_postscript(run.out);
        EXPECT_TRUE(gs.clean()) << gs.messages;
        EXPECT_EQ(gs.pages, 1);
    }
}

}  // namespace
}  // namespace moonleaf
