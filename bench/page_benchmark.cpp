// Cost of one printed page inside the process: whole documents of 2024
// written through write_run to /dev/null, without starting a process,
// and their time divided by their pages.
#include <benchmark/benchmark.h>

#include "driver/main_routine.h"
#include "driver/options.h"
#include "driver/acquire_run.h"
#include "driver/reader_locale.h"
#include "driver/resolve_settings.h"

namespace moonleaf {
namespace {

struct PageDocument {
    OutputMode mode;
    DeskMode desk;
    std::int16_t month;
    // Entered by hand and not checked against the output: a wrong count doesn't fail the
    // benchmark, it only skews time_per_page.
    int pages;  // as the document's %%Page comments count them
};

void BM_PagesInProcess(benchmark::State& state, PageDocument document) {
    Platform& machine = platform();
    Diagnostics diagnostics(machine.error_stream());
    for (auto _ : state) {
        // Built anew for each pass because resolve_draft takes the draft by move; settings refers
        // into it and must not be used after that call. Filling, resolving and acquiring are all
        // timed along with the writing.
        RunDraft draft;
        RunSettings& settings = draft.settings;
        settings.output_mode = document.mode;
        settings.desk = document.desk;
        settings.year = 2024;
        settings.month = document.month;
        settings.output_path = "/dev/null";
        ResolvedOrEnd resolved = resolve_draft(std::move(draft), reader_locale(machine), diagnostics);
        // An early end from resolve_draft is wrapped in the type acquire_run returns, so the one
        // check below catches a failure at either step.
        RunOrEnd finished = std::holds_alternative<ResolvedRun>(resolved)
                                ? acquire_run(std::get<ResolvedRun>(std::move(resolved)), machine, diagnostics)
                                : RunOrEnd{std::get<RunEnd>(std::move(resolved))};
        Run* run = std::get_if<Run>(&finished);
        if (run == nullptr || write_run(*run, machine, diagnostics).status != 0)
            state.SkipWithError("the document could not be written");
    }
    state.counters["pages"] = document.pages;
    // The rate is pages times iterations over elapsed time, and kInvert turns it into seconds per
    // page: 12 pages over 100 iterations in 0.06 s make 20000 pages a second, shown as 50
    // microseconds each.
    state.counters["time_per_page"] = benchmark::Counter(
        document.pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Month 0 stands for the whole year here, hence 12 pages from one document.
BENCHMARK_CAPTURE(BM_PagesInProcess, postscript_month_pages,
                  PageDocument{OutputMode::postscript, DeskMode::none, 0, 12})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PagesInProcess, pcl_month_pages, PageDocument{OutputMode::pcl, DeskMode::none, 0, 12})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PagesInProcess, postscript_year_page,
                  PageDocument{OutputMode::postscript, DeskMode::none, year_page_month, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PagesInProcess, postscript_desk_year,
                  PageDocument{OutputMode::postscript, DeskMode::all_pages, 0, 105})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PagesInProcess, pcl_week_pages, PageDocument{OutputMode::pcl, DeskMode::week, 0, 53})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace moonleaf
