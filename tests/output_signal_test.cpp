#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "base/output_file.h"
#include "base/platform.h"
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

}  // namespace
}  // namespace moonleaf
