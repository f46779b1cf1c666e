// Whole documents, each a run of the built program with its output thrown
// away, beside a program that only starts and exits.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Forks, runs the program in the child and waits for it, so one call spans the process from start
// to exit. A run that fails marks the benchmark with an error.
void run(const char* program, const std::vector<std::string>& arguments, benchmark::State& state) {
    // execv takes pointers to non-const char but leaves the strings alone; they point into program
    // and arguments, which outlive the call.
    std::vector<char*> argv{const_cast<char*>(program)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(program, argv.data());
        // Reached only when execv fails. _exit skips the stdio buffers and exit handlers copied
        // from the parent, and 127 makes the parent's status check fail.
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the run failed");
}

void BM_StartAndExit(benchmark::State& state) {
    for (auto _ : state) run(START_AND_EXIT_BINARY, {}, state);
}
BENCHMARK(BM_StartAndExit)->Unit(benchmark::kMillisecond);

void BM_Document(benchmark::State& state, std::vector<std::string> arguments) {
    for (auto _ : state) run(MOONLEAF_BINARY, arguments, state);
}

// -m 0 asks for the whole year, -m 13 further down for the year page.
BENCHMARK_CAPTURE(BM_Document, postscript_month_pages_of_a_year, {"-p", "-y", "2024", "-m", "0"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, pcl_month_pages_of_a_year, {"-l", "-y", "2024", "-m", "0"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, postscript_year_page, {"-p", "-y", "2024", "-m", "13"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, pcl_year_page, {"-l", "-y", "2024", "-m", "13"})->Unit(benchmark::kMillisecond);
// -d 3 is DeskMode::all_pages, the pages of both parts of the week.
BENCHMARK_CAPTURE(BM_Document, postscript_desk_year, {"-p", "-d", "3", "-y", "2024", "-m", "0"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, pcl_desk_year, {"-l", "-d", "3", "-y", "2024", "-m", "0"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, ascii_year, {"-a", "-y", "2024", "-m", "0"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, gb_year, {"-g", "-y", "2024", "-m", "0"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, hz_year, {"-z", "-y", "2024", "-m", "0"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, big5_year, {"-b", "-y", "2024", "-m", "0"})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Document, ascii_year_with_ba_zi, {"-a", "-8", "-y", "2024", "-m", "0"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
