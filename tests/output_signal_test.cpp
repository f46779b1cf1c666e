#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <thread>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "base/platform.h"
#include "support/cjk_font.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

// A run ended by a signal while its document is being written (Ctrl-C, a
// closed terminal, kill) leaves the old file as it was and no new file beside
// it. The run is a child process that opens the output, writes part of a
// document and is then sent the signal; it must end by that signal.
TEST(OutputSignals, AnEndingSignalRemovesTheNewFile) {
    for (const int signal_number : {SIGINT, SIGHUP, SIGTERM, SIGQUIT}) {
        testing::TempDir dir;
        const fs::path target = dir.write("cal.ps", "old document\n");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Platform& real = platform();
            OpenedOutput opened = real.open_output_file(target.string());
            if (opened.descriptor < 0 || opened.replacement.empty()) ::_exit(3);
            OutputFile output(std::move(opened), real);
            if (::write(output.descriptor(), "%!PS part", 9) != 9) ::_exit(4);
            ::raise(signal_number);
            ::_exit(5);  // not reached: the signal ends the process
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "signal " << signal_number << ", exit " << WEXITSTATUS(status);
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"cal.ps"}) << "signal " << signal_number;
        EXPECT_EQ(dir.read("cal.ps"), "old document\n");
    }
}

// A signal the caller ignores stays ignored while the output is written.
TEST(OutputSignals, AnIgnoredSignalStaysIgnored) {
    testing::TempDir dir;
    const fs::path target = dir.path() / "cal.ps";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGHUP, SIG_IGN);
        Platform& real = platform();
        OutputFile output(real.open_output_file(target.string()), real);
        ::raise(SIGHUP);
        if (::write(output.descriptor(), "done\n", 5) != 5 || !output.finish()) ::_exit(4);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(dir.read("cal.ps"), "done\n");
}

// A run of the program in a directory of its own, ended by a signal after
// a delay (none when the delay is negative); its wait status.
int run_and_signal(const fs::path& directory, const std::vector<std::string>& arguments,
                   std::chrono::microseconds delay, int signal_number) {
    std::vector<std::string> words{MOONLEAF_BINARY};
    words.insert(words.end(), arguments.begin(), arguments.end());
    const std::vector<std::string> environment = {"LANG=C", "TZ=UTC", "PATH=/nonexistent", "SOURCE_DATE_EPOCH=1798761600",
                                                  "XDG_CACHE_HOME=" + (directory / "cache").string()};
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null < 0 || ::chdir(directory.c_str()) != 0) ::_exit(126);
        ::dup2(null, 0);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::vector<char*> argv, envp;
        for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    if (delay.count() >= 0) {
        std::this_thread::sleep_for(delay);
        ::kill(child, signal_number);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// Ctrl-C or kill at any point of a cold run that writes a file: nothing new
// is left anywhere, neither beside the output nor in the cache directory, the
// output is the old file or the whole new one, and the cache file that a run
// from a font writes once the new document has taken the old one's place is
// whole when it is there, and never there before the new document. A run
// with times writes no cache at all.
void expect_interrupted_runs_leave_no_new_file(const std::vector<std::string>& arguments, const std::string& output,
                                               const std::string& old_document, std::size_t cache_files) {
    // How long a cold run takes, and what it writes.
    std::string document;
    std::string cache_file;
    std::chrono::microseconds cold{0};
    {
        const testing::TempDir dir;
        dir.write(output, old_document);
        const auto start = std::chrono::steady_clock::now();
        const int status = run_and_signal(dir.path(), arguments, std::chrono::microseconds(-1), 0);
        cold = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        document = dir.read(output);
        ASSERT_NE(document, old_document);
        const fs::path cache = dir.path() / "cache" / "moonleaf";
        ASSERT_EQ(fs::exists(cache) ? names_in(cache).size() : 0u, cache_files);
        if (cache_files != 0) cache_file = testing::read_file(cache / names_in(cache).front());
    }
    // From the start to a little past the end of a cold run.
    constexpr int points = 20;
    int interrupted = 0;
    for (const int signal_number : {SIGINT, SIGTERM}) {
        for (int point = 0; point <= points * 5 / 4; ++point) {
            const testing::TempDir dir;
            dir.write(output, old_document);
            const auto delay = cold * point / points;
            const int status = run_and_signal(dir.path(), arguments, delay, signal_number);
            const std::string at = "signal " + std::to_string(signal_number) + " after " +
                                   std::to_string(delay.count()) + " us";
            const bool ended_by_signal = WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
            ASSERT_TRUE(ended_by_signal || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << at;
            // Old or new, and whole; new when the run went to its end.
            const std::string left = dir.read(output);
            EXPECT_TRUE(left == old_document || left == document) << at;
            if (!ended_by_signal) {
                EXPECT_TRUE(left == document) << at;
            }
            std::vector<std::string> names = names_in(dir.path());
            std::sort(names.begin(), names.end());
            EXPECT_TRUE(names == std::vector<std::string>{output} ||
                        (cache_files != 0 && names == (std::vector<std::string>{"cache", output})))
                << at << ": " << ::testing::PrintToString(names);
            const fs::path cache = dir.path() / "cache" / "moonleaf";
            std::size_t cached = 0;
            if (fs::exists(cache)) {
                for (const std::string& name : names_in(cache)) {
                    EXPECT_TRUE(testing::read_file(cache / name) == cache_file) << at << ": " << name;
                    ++cached;
                }
            }
            EXPECT_LE(cached, cache_files) << at;
            if (left == old_document) {
                EXPECT_EQ(cached, 0u) << at << ": a cache file came before the document";
            }
            if (ended_by_signal) ++interrupted;
        }
    }
    // Runs were cut short.
    EXPECT_GT(interrupted, 0);
    std::cout << interrupted << " runs interrupted; a cold run " << cold.count() << " us\n";
}

TEST(OutputSignals, AnInterruptedColdRunLeavesNoNewFileAnywhere) {
    expect_interrupted_runs_leave_no_new_file({"-i", "-T", "-y", "2000-2019", "-m", "0", "-o", "out.ics"}, "out.ics",
                                              "BEGIN:VCALENDAR\r\nold\r\nEND:VCALENDAR\r\n", 0);
    SKIP_WITHOUT_CJK_FONT();
    expect_interrupted_runs_leave_no_new_file({"-l", "-y", "2000-2004", "-m", "0", "-f", testing::cjk_font_file, "-o", "out.pcl"},
                                              "out.pcl", "old printer job\n", 1);
}

}  // namespace
}  // namespace moonleaf
