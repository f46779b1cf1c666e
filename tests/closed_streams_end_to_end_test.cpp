// A run started with a standard stream closed: the program opens /dev/null in
// its place first, so the file it writes never takes the closed descriptor,
// and the warnings meant for the error stream never land in the document.
#include <gtest/gtest.h>

#include <string>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_command;
using testing::TempDir;

// Runs moonleaf through a shell in a fresh directory that holds bad.ini, with
// the redirection given; returns the status and the document written to "out".
struct ShellRun {
    int status;
    std::string document;
};

ShellRun run_in_shell(const std::string& arguments, const std::string& redirection) {
    TempDir dir;
    // Warned of as the file is read, and as the notes are settled for the
    // year, after the output file is open: a month that is not, no fifth
    // Monday in February, characters the printers do not have.
    dir.write("bad.ini", "13/01 no such month\n02+5 no such day\n01/31 \xe6\x97\xa5\n");
    const std::string command = std::string("PATH=/nonexistent SOURCE_DATE_EPOCH=1798761600 exec \"") +
                                MOONLEAF_BINARY + "\" " + arguments + " -o out " + redirection;
    const auto run = run_command({"/bin/sh", "-c", command}, "", dir.path().string());
    return {run.status, std::filesystem::exists(dir.path() / "out") ? dir.read("out") : std::string()};
}

bool icalendar_accepts(const std::string& document) {
    TempDir dir;
    dir.write("c.ics", document);
    return run_command({"/usr/bin/python3", "-c",
                        "import icalendar, sys; icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())",
                        (dir.path() / "c.ics").string()})
               .status == 0;
}

bool icalendar_module_present() { return run_command({"/usr/bin/python3", "-c", "import icalendar"}).status == 0; }

TEST(ClosedStreams, TheDocumentIsOnlyTheDocument) {
    const struct {
        const char* arguments;
        int status;
    } warnings[] = {
        {"-y 2001 -m 1 -r bad.ini", 0},      // note lines out of range
        {"-y 1700 -m 1", 0},                 // a year before the table
        {"-y 2000 -m 1 -r missing.ini", 2},  // a resource file not found
    };
    const struct {
        const char* mode;
        std::string header;
    } modes[] = {
        {"-i", "BEGIN:VCALENDAR\r\n"}, {"-p", "%!PS-Adobe-2.0\n"}, {"-l", "\x1b" "E"}, {"-a", "\n"},
    };
    const char* const closed[] = {"0<&-", ">&-", "2>&-", "0<&- >&- 2>&-"};
    for (const auto& m : modes) {
        for (const auto& warning : warnings) {
            const std::string arguments = std::string(m.mode) + " " + warning.arguments;
            const ShellRun open = run_in_shell(arguments, "");
            ASSERT_EQ(open.status, warning.status) << arguments;
            ASSERT_TRUE(open.document.starts_with(m.header)) << arguments;
            const std::string mode = m.mode;
            if (mode == "-i" && icalendar_module_present()) {
                EXPECT_TRUE(icalendar_accepts(open.document)) << arguments;
            }
            if (mode == "-p" && testing::ghostscript_available()) {
                const auto gs = testing::interpret_postscript(open.document);
                EXPECT_TRUE(gs.clean()) << arguments << "\n" << gs.messages;
            }
            if (mode == "-l") {
                EXPECT_TRUE(testing::read_pcl(open.document).ok()) << arguments;
            }
            // With any stream closed the file is the same, byte for byte.
            for (const char* redirection : closed) {
                const ShellRun run = run_in_shell(arguments, redirection);
                EXPECT_EQ(run.status, warning.status) << arguments << " " << redirection;
                EXPECT_TRUE(run.document == open.document)
                    << arguments << " " << redirection << ", which begins: " << run.document.substr(0, 60);
            }
        }
    }
}

// Started without a standard output, a run whose document goes there fails
// instead of writing it to /dev/null; an answer to --version likewise.
TEST(ClosedStreams, NoStandardOutputForTheDocument) {
    TempDir dir;
    const std::string program = std::string("PATH=/nonexistent exec \"") + MOONLEAF_BINARY + "\"";
    const auto document = run_command({"/bin/sh", "-c", program + " -y 2000 -m 5 >&-"}, "", dir.path().string());
    EXPECT_EQ(document.status, 1);
    EXPECT_EQ(document.err, "moonleaf: cannot write standard output: Bad file descriptor\n");
    const auto version = run_command({"/bin/sh", "-c", program + " --version >&-"}, "", dir.path().string());
    EXPECT_EQ(version.status, 1);
    EXPECT_EQ(version.err, "moonleaf: cannot write standard output: Bad file descriptor\n");
}

}  // namespace
}  // namespace moonleaf
