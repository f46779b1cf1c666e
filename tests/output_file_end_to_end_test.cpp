// The file -o names, through the built program: no input is ever its output,
// two runs at once leave one whole document, a FIFO or /dev/null is written as
// it is, and a file the user may not write stays as it is.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;
using testing::run_command;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::TempDir;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::ranges::sort(names);
    return names;
}

// Runs the program through the shell in the folder; the status, with what it
// said on the error stream.
testing::RunResult in_shell(const std::string& line, const TempDir& dir) {
    return run_command({"/bin/sh", "-c", line}, "", dir.path().string());
}

std::string program() { return std::string("\"") + MOONLEAF_BINARY + "\""; }

// An -o that names a file the run reads, by any name, is refused before
// anything is written: the resource files, moonleaf.ini found in the current
// directory, and the font, whether -f or "Font:" names it.
TEST(OutputFile, NoInputIsTheOutput) {
    TempDir dir;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"notes.ini", "05/20 Examination\n"},
        {"moonleaf.ini", "03/08 Women's Day\n"},
        {"font.ttf", "not really a font\n"},
        {"font-key.ini", "Font: font.ttf\n"},
    };
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    fs::create_hard_link(dir.path() / "notes.ini", dir.path() / "hard.ini");
    fs::create_symlink("notes.ini", dir.path() / "soft.ini");
    fs::create_symlink("font.ttf", dir.path() / "soft.ttf");
    const std::string name = "moonleaf";
    const std::string font_warning_end = "; drawing the built-in glyphs\n";
    const struct {
        std::vector<std::string> arguments;
        std::string refusal;
    } cases[] = {
        {{"-r", "notes.ini", "-o", "notes.ini"}, "-o notes.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "./notes.ini"}, "-o ./notes.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "hard.ini"}, "-o hard.ini is notes.ini"},
        {{"-r", "notes.ini", "-o", "soft.ini"}, "-o soft.ini is notes.ini"},
        {{"-r", "soft.ini", "-o", "hard.ini"}, "-o hard.ini is soft.ini"},
        {{"-o", "moonleaf.ini"}, "-o moonleaf.ini is ./moonleaf.ini"},
        {{"-p", "-f", "font.ttf", "-o", "font.ttf"}, "-o font.ttf is font.ttf"},
        {{"-p", "-r", "font-key.ini", "-o", "font.ttf"}, "-o font.ttf is font.ttf"},
        {{"-p", "-r", "font-key.ini", "-o", "font-key.ini"}, "-o font-key.ini is font-key.ini"},
        // A text calendar does not read the font it is given.
        {{"-f", "font.ttf", "-o", "font.ttf"}, "-o font.ttf is the font font.ttf"},
        {{"-r", "font-key.ini", "-o", "soft.ttf"}, "-o soft.ttf is the font font.ttf"},
    };
    RunOptions options;
    options.working_directory = dir.path().string();
    const std::vector<std::string> before = names_in(dir.path());
    for (const auto& c : cases) {
        std::vector<std::string> arguments = {"-y", "2000", "-m", "5"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = run_moonleaf(arguments, options);
        const std::string refusal = name + ": " + c.refusal +
                                    (c.refusal.find("the font") == std::string::npos ? ", read by this run" : "") +
                                    "; refusing to overwrite it\n";
        EXPECT_EQ(run.status, 1) << c.refusal;
        EXPECT_TRUE(run.err.ends_with(refusal)) << run.err;
        // The font that is none is told first.
        if (run.err != refusal) {
            EXPECT_NE(run.err.find(font_warning_end), std::string::npos) << run.err;
        }
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(names_in(dir.path()), before) << c.refusal;
        for (const auto& [file, bytes] : files) EXPECT_EQ(dir.read(file), bytes) << c.refusal;
    }
    // A file that is not read is written.
    const auto other = run_moonleaf({"-y", "2000", "-m", "5", "-r", "notes.ini", "-o", "other.txt"}, options);
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_NE(dir.read("other.txt").find("Examination"), std::string::npos);
}

// Two runs writing one file at once: each writes its own new file, and the
// file is always one of the two documents, whole.
TEST(OutputFile, TwoRunsAtOnceLeaveOneWholeDocument) {
    TempDir dir;
    const std::string first = run_moonleaf({"-p", "-y", "2000", "-m", "0"}).out;
    const std::string second = run_moonleaf({"-l", "-d", "3", "-y", "2001", "-m", "0"}).out;
    ASSERT_NE(first, second);
    for (int pair = 0; pair < 20; ++pair) {
        const auto both = in_shell("export PATH=/nonexistent; " + program() + " -p -y 2000 -m 0 -o cal & " + program() +
                                       " -l -d 3 -y 2001 -m 0 -o cal & wait",
                                   dir);
        ASSERT_EQ(both.err, "") << pair;
        const std::string left = dir.read("cal");
        EXPECT_TRUE(left == first || left == second) << pair << ": " << left.size() << " bytes";
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"cal"}) << pair;
    }
}

// A FIFO, /dev/null or any device takes the document as it is: no new file
// beside it, nothing renamed over it.
TEST(OutputFile, FifosAndDevicesAreWrittenAsTheyAre) {
    TempDir dir;
    const std::string whole = run_moonleaf({"-y", "2000", "-m", "5"}).out;
    const auto fifo = in_shell("mkfifo fifo && { cat fifo > got & " + program() +
                                   " -y 2000 -m 5 -o fifo; status=$?; wait; exit $status; }",
                               dir);
    EXPECT_EQ(fifo.status, 0) << fifo.err;
    EXPECT_EQ(dir.read("got"), whole);
    EXPECT_TRUE(fs::is_fifo(dir.path() / "fifo"));
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"fifo", "got"}));

    const auto null = run_moonleaf({"-p", "-y", "2000", "-m", "0", "-o", "/dev/null"});
    EXPECT_EQ(null.status, 0) << null.err;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

// A file the user may not write stays as it is, though its folder would let
// a new file take its place.
TEST(OutputFile, AFileTheUserMayNotWriteIsRefused) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::all);
    dir.write("cal.txt", "kept\n");
    fs::permissions(dir.path() / "cal.txt", fs::perms(0444));
    RunOptions options;
    options.working_directory = dir.path().string();
    options.unprivileged = true;
    const auto run = run_moonleaf({"-y", "2000", "-m", "5", "-o", "cal.txt"}, options);
    ASSERT_NE(run.status, testing::cannot_switch_user) << run.err;
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "moonleaf: cannot create cal.txt: Permission denied\n");
    EXPECT_EQ(dir.read("cal.txt"), "kept\n");
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"cal.txt"});
}

}  // namespace
}  // namespace moonleaf
