// Replays the fuzz seed corpora and every fuzz finding kept as a regression
// input through the fuzzed entry points; under the sanitizer build any fault
// they once showed is reported again.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/fuzz_entries.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;

void replay(const char* target, void (*entry)(const std::uint8_t*, std::size_t)) {
    int inputs = 0;
    for (const char* kind : {"corpus", "regressions"}) {
        const fs::path dir = fs::path(MOONLEAF_SOURCE_DIR) / "fuzz" / kind / target;
        if (!fs::exists(dir)) continue;
        for (const auto& file : fs::directory_iterator(dir)) {
            if (file.path().filename().string().front() == '.') continue;
            const std::string bytes = testing::read_file(file.path());
            SCOPED_TRACE(file.path().string());
            entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    EXPECT_GT(inputs, 0);
}

TEST(FuzzReplay, CommandLine) { replay("fuzz_command_line", fuzzing::command_line); }
TEST(FuzzReplay, ResourceFile) { replay("fuzz_resource_file", fuzzing::resource_file); }
TEST(FuzzReplay, WholeRun) { replay("fuzz_whole_run", fuzzing::whole_run); }
TEST(FuzzReplay, Flate) { replay("fuzz_flate", fuzzing::flate_round_trip); }
TEST(FuzzReplay, FontCache) { replay("fuzz_font_cache", fuzzing::font_cache); }
TEST(FuzzReplay, FontFace) { replay("fuzz_font_face", fuzzing::font_face); }

}  // namespace
}  // namespace moonleaf
