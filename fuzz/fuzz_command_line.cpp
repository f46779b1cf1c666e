// The option scanner and the options applied to the settings, up to the final
// checks. No file is read, and output files are temporary.

#include "driver/options.h"
#include "fuzz/fuzz_input.h"
#include "support/fake_platform.h"

using namespace moonleaf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::reset_program_state();
    testing::FakePlatform platform;
    platform.real_files = false;
    std::vector<std::string> words = fuzzing::words_of(data, size);
    std::vector<char*> argv = fuzzing::argv_of(words);
    try {
        parse_command_line(static_cast<int>(words.size()), argv.data());
    } catch (const testing::ProcessExit&) {
    }
    return 0;
}
