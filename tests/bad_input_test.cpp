// Bad input of every kind, run end to end: the program either completes its
// output or stops where it says, with the message and status it gives, and never
// crashes (the sanitizer build runs these too).
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

std::string binary_garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random() & 0xff);
    return bytes;
}

bool ends_postscript(const std::string& out) { return out.size() > 12 && out.compare(out.size() - 12, 12, "%%Pages: 1\n\x04") == 0; }

TEST(BadInput, ResourceFilesOfAnyBytes) {
    const struct {
        const char* name;
        std::string content;
    } cases[] = {
        {"binary", binary_garbage(20000, 1)},
        {"nul bytes", std::string("Year: 2000\0garbage\nMonth: 5\n\0\0\0\n12/25\0* x\n", 41)},
        {"very long lines", std::string(100000, 'x') + "\n" + std::string(50000, '#') + "\nYear: 2000\n"},
        {"only a carriage return", "\r"},
        {"notes of control bytes", "01/01 \x1b" "E\x1b&l1O\x07\x7f\n01/02* (unbalanced \\\n01/03 ))))\\\\((((\n"},
    };
    for (const auto& c : cases) {
        for (const char* mode : {"-a", "-p", "-l", "-z"}) {
            RunOptions options;
            options.files["bad.ini"] = c.content;
            const auto result = run_moonleaf({mode, "-y", "2000", "-m", "1", "-r", "bad.ini"}, options);
            EXPECT_EQ(result.status, 0) << c.name << " " << mode << "\n" << result.err.substr(0, 300);
            EXPECT_FALSE(result.out.empty()) << c.name << " " << mode;
            if (std::string(mode) == "-p") {
                EXPECT_TRUE(ends_postscript(result.out)) << c.name;
                if (testing::ghostscript_available()) {
                    const auto gs = testing::interpret_postscript(result.out);
                    EXPECT_TRUE(gs.clean()) << c.name << "\n" << gs.messages;
                    EXPECT_EQ(gs.pages, 1) << c.name;
                }
            }
            if (std::string(mode) == "-l") {
                const auto pcl = testing::read_pcl(result.out);
                EXPECT_TRUE(pcl.ok()) << c.name << ": " << pcl.error;
                EXPECT_EQ(pcl.page_count(), 1u) << c.name;
            }
        }
    }
}

TEST(BadInput, NumbersThatDoNotFitSixteenBits) {
    const auto year = run_moonleaf({"-a", "-y", "99999", "-m", "5"});  // wraps below 1841
    EXPECT_EQ(year.status, 0);
    EXPECT_NE(year.out.find("May 1841"), std::string::npos);

    RunOptions options;
    options.files["big.ini"] = "mc.dx: 99999\nmc.cy: -99999\nml.mcx: 99999\nmc.cfs: 32767\n";
    for (const char* mode : {"-p", "-l"}) {
        const auto page = run_moonleaf({mode, "-y", "2000", "-m", "5", "-r", "big.ini"}, options);
        EXPECT_EQ(page.status, 0) << mode << page.err;
        if (std::string(mode) == "-p" && testing::ghostscript_available()) {
            const auto gs = testing::interpret_postscript(page.out);
            EXPECT_TRUE(gs.clean()) << gs.messages;
        }
        if (std::string(mode) == "-l") {
            EXPECT_TRUE(testing::read_pcl(page.out).ok());
        }
    }

    const auto desk = run_moonleaf({"-d", "40000", "-y", "2000", "-m", "1"});
    EXPECT_EQ(desk.status, 255);
    EXPECT_EQ(desk.err.rfind("moonleaf: -d \"40000\" does not fit 16 bits; taking -25536\n"
                             "moonleaf: illegal desk mode -- -25536\n",
                             0),
              0u)
        << desk.err;
    EXPECT_EQ(desk.out, "");
}

TEST(BadInput, VeryLongPath) {
    RunOptions options;
    std::string path;
    while (path.size() < 100000) path += "/no/such/directory/here:";
    options.path_variable = path;
    const auto result = run_moonleaf({"-a", "-y", "2000", "-m", "5"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_NE(result.out.find("May 2000"), std::string::npos);
    EXPECT_EQ(result.err, "");
}

TEST(BadInput, OutputThatCannotBeWritten) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"-p", "-y", "2000", "-m", "0", "-o", "."}, "moonleaf: cannot create .: Is a directory\n"},
        {{"-p", "-y", "2000", "-m", "0", "-o", "/dev/full"},
         "moonleaf: cannot write /dev/full: No space left on device\n"},
        {{"-l", "-d", "3", "-y", "2000", "-m", "0", "-o", "/dev/full"},
         "moonleaf: cannot write /dev/full: No space left on device\n"},
    };
    for (const auto& c : cases) {
        const auto result = run_moonleaf(c.arguments);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, c.message);
    }
}

// Sizes that made documents Ghostscript rejects (a zero font scale, a size
// wrapped negative) are refused, so the document stays readable.
TEST(BadInput, SizesNoPageCanHold) {
    RunOptions options;
    options.files["sizes.ini"] = "mc.dfs: 0\nmc.cfs: 0\nmc.dfs: 40000\nmc.cfs: -24\n";
    const auto page = run_moonleaf({"-p", "-y", "2000", "-m", "5", "-r", "sizes.ini"}, options);
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.err,
              "moonleaf: sizes.ini:1: mc.dfs must be 1 to 594; keeping 25\n"
              "moonleaf: sizes.ini:2: mc.cfs must be 1 to 2475; keeping 24\n"
              "moonleaf: sizes.ini:3: mc.dfs must be 1 to 594; keeping 25\n"
              "moonleaf: sizes.ini:4: mc.cfs must be 1 to 2475; keeping 24\n");
    EXPECT_EQ(page.out, run_moonleaf({"-p", "-y", "2000", "-m", "5"}).out);
    if (testing::ghostscript_available()) {
        const auto gs = testing::interpret_postscript(page.out);
        EXPECT_TRUE(gs.clean()) << gs.messages;
    }
}

// A file-size limit (ulimit -f) is a write failure like a full disc: the
// message and status 1, not death by SIGXFSZ without a word. A file -o names
// is as it was before the run, and nothing else is left in its folder; a file
// the shell opened holds the document's beginning, up to the limit.
TEST(BadInput, FileSizeLimitIsAWriteFailure) {
    const std::string old_bytes = "the calendar of last year\n";
    const struct {
        const char* redirection;
        const char* message;
        bool replaced_whole;
    } cases[] = {
        {"-o f.out", "moonleaf: cannot write f.out: File too large\n", true},
        {">f.out", "moonleaf: cannot write standard output: File too large\n", false},
    };
    for (const char* mode : {"-p", "-l"}) {
        const std::string whole = run_moonleaf({mode, "-d", "3", "-y", "2000", "-m", "0"}).out;
        for (const auto& c : cases) {
            testing::TempDir dir;
            dir.write("f.out", old_bytes);
            const auto limited = testing::run_command(
                {"/bin/sh", "-c",
                 std::string("ulimit -f 100; \"") + MOONLEAF_BINARY + "\" " + mode + " -d 3 -y 2000 -m 0 " +
                     c.redirection + " 2>err; echo $?; cat err; rm err"},
                "", dir.path().string());
            EXPECT_EQ(limited.out, std::string("1\n") + c.message) << mode << " " << c.redirection;
            std::vector<std::string> left;
            for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
                left.push_back(entry.path().filename().string());
            EXPECT_EQ(left, std::vector<std::string>{"f.out"}) << mode << " " << c.redirection;
            const std::string kept = dir.read("f.out");
            if (c.replaced_whole) {
                EXPECT_EQ(kept, old_bytes) << mode;
            } else {
                EXPECT_GT(kept.size(), 0u);
                EXPECT_LE(kept.size(), 100u * 1024u);  // the shell counts in blocks of 512 or 1024 bytes
                EXPECT_TRUE(whole.starts_with(kept)) << mode << " " << c.redirection;
            }
        }
    }
}

// A resource file of 2 GB whose middle line has no end for all of that: the
// line costs a few KB, however long, and counts as one line; its hole is not
// even read. Under a memory limit that the whole line would break, the run
// takes well under a second. (Address sanitizing reserves more address space
// than the limit allows, so that build runs without it.)
TEST(BadInput, TwoGigabyteLineUnderAMemoryLimit) {
    testing::TempDir dir;
    const auto path = dir.write("big.ini", "12/25 Christmas\nQ");
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    {
        std::ofstream tail(path, std::ios::binary | std::ios::app);
        tail << "\n13/01 line three\nMode: P\n";
    }
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit;
#else
    const std::string limit = "ulimit -v 1500000; ";
#endif
    const auto started = std::chrono::steady_clock::now();
    const auto run = testing::run_command(
        {"/bin/sh", "-c",
         limit + "PATH=/nonexistent \"" + MOONLEAF_BINARY + "\" -y 2000 -m 12 -r big.ini -o out 2>err.txt; echo $?; cat err.txt"},
        "", dir.path().string());
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(run.out, "0\nmoonleaf: big.ini:2: unknown command\nmoonleaf: big.ini:3: month out of range\n");
    EXPECT_LT(took, std::chrono::seconds(1));
    EXPECT_TRUE(dir.read("out").starts_with("%!PS-Adobe-2.0\n"));
    EXPECT_NE(dir.read("out").find("(Christmas)S"), std::string::npos);
}

// Memory that runs out (a million notes, each of its own date, under a 40
// MB limit) ends the run with a message and status 1, not an abort.
TEST(BadInput, MemoryThatRunsOut) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address sanitizing needs more address space than the limit";
#endif
    testing::TempDir dir;
    std::string notes;
    for (int i = 0; i < 1000000; ++i) {
        // Days 1 to 28 of every month of the years from 1000 on: no date twice.
        char line[32];
        std::snprintf(line, sizeof line, "%04d/%02d/%02d a note\n", 1000 + i / 336, i % 336 / 28 + 1, i % 28 + 1);
        notes += line;
    }
    dir.write("many.ini", notes);
    const auto run = testing::run_command(
        {"/bin/sh", "-c",
         std::string("ulimit -v 40000; PATH=/nonexistent \"") + MOONLEAF_BINARY +
             "\" -p -y 2000 -m 1 -r many.ini -o out 2>err.txt; echo $?; cat err.txt"},
        "", dir.path().string());
    EXPECT_EQ(run.out, "1\nmoonleaf: out of memory\n");
}

// Lines that repeat a note keep no memory: a million note lines of two texts
// and a mark alone for one date (14 MB of file) are two notes, and the run
// stays under 20 MB resident. The run is the only child of a process of its
// own, whose children's peak is the run's.
TEST(BadInput, AMillionIdenticalLinesInLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address sanitizing keeps memory of its own";
#endif
    testing::TempDir dir;
    {
        std::ofstream file(dir.path() / "same.ini", std::ios::binary);
        const char* const cycle[] = {"12/25* Christmas\n", "12/25* Christmas\n", "12/25 Carols\n", "12/25*\n"};
        for (int i = 0; i < 1000000; ++i) file << cycle[i % 4];
    }
    int pipe_ends[2];
    ASSERT_EQ(pipe(pipe_ends), 0);
    const pid_t helper = fork();
    ASSERT_GE(helper, 0);
    if (helper == 0) {
        close(pipe_ends[0]);
        testing::RunOptions options;
        options.working_directory = dir.path().string();
        const auto run = testing::run_moonleaf({"-a", "-y", "2026", "-m", "12", "-r", "same.ini"}, options);
        rusage usage{};
        getrusage(RUSAGE_CHILDREN, &usage);
        const std::string report = std::to_string(run.status) + " " + std::to_string(usage.ru_maxrss) + "\n" + run.err +
                                   run.out.substr(run.out.find("\n25 "));
        if (write(pipe_ends[1], report.data(), report.size()) < 0) _exit(1);
        _exit(0);
    }
    close(pipe_ends[1]);
    std::string report;
    char buffer[4096];
    for (ssize_t n; (n = read(pipe_ends[0], buffer, sizeof buffer)) > 0;) report.append(buffer, static_cast<std::size_t>(n));
    close(pipe_ends[0]);
    int status = 0;
    waitpid(helper, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    long status_of_run = -1, peak_kb = 0;
    ASSERT_EQ(std::sscanf(report.c_str(), "%ld %ld", &status_of_run, &peak_kb), 2) << report;
    EXPECT_EQ(status_of_run, 0) << report;
    EXPECT_LT(peak_kb, 20 * 1024) << report;
    EXPECT_EQ(report.substr(report.find('\n') + 1), "\n25 Fri  L11/17   Christmas *\n25 Fri  L11/17   Carols\n")
        << report;
}

// A read that fails partway is told, what came before it stays, and the
// status says that a file could not be read.
TEST(BadInput, ResourceFileWhoseReadFails) {
    const auto run = run_moonleaf({"-y", "2000", "-m", "1", "-r", "/proc/self/mem"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "moonleaf: cannot read resource file /proc/self/mem: Input/output error\n");
    EXPECT_EQ(run.out, run_moonleaf({"-y", "2000", "-m", "1"}).out);
}

// A reader that has what it wants and goes (head) ends the run as it ends a
// filter: silently, by SIGPIPE, which the shell sees as status 141. The
// documents are far more than a pipe holds, so the writes fail after the
// reader has gone; "trap '' PIPE" starts the program with the signal ignored,
// as some callers do.
TEST(BadInput, OutputPipeThatClosesEarly) {
    const struct {
        const char* run;
        const char* reader;
    } cases[] = {
        {"-y 1841-2100 -m 0", "head -1"},
        {"-p -d 3 -y 2000 -m 0", "head -1"},
        {"-l -d 3 -y 2000 -m 0", "head -c 100"},  // PCL has hardly a line end
    };
    for (const char* trap : {"", "trap '' PIPE; "}) {
        for (const auto& c : cases) {
            testing::TempDir dir;
            const auto piped = testing::run_command(
                {"/bin/bash", "-c",
                 std::string(trap) + "\"" + MOONLEAF_BINARY + "\" " + c.run + " 2>err.txt | " + c.reader +
                     " >/dev/null; echo ${PIPESTATUS[0]}; cat err.txt; rm -f err.txt"},
                "", dir.path().string());
            EXPECT_EQ(piped.out, "141\n") << trap << c.run;
        }
    }
}

}  // namespace
}  // namespace moonleaf
