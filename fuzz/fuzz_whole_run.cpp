// A whole run in every output mode with fuzzed settings: the first bytes are
// the settings, the rest a resource file of notes and keys.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/run_settings.h"
#include "driver/main_routine.h"
#include "driver/resource_file.h"
#include "driver/startup.h"
#include "support/fake_platform.h"

using namespace moonleaf;

namespace {

std::int16_t take16(const std::uint8_t*& data, std::size_t& size) {
    if (size < 2) return 0;
    const auto value = static_cast<std::int16_t>(data[0] | data[1] << 8);
    data += 2;
    size -= 2;
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    testing::reset_program_state();
    testing::FakePlatform platform;
    const std::uint8_t choice = data[0];
    data += 1;
    size -= 1;
    settings.output_mode = static_cast<OutputMode>(choice % 6);
    settings.desk = static_cast<std::int16_t>((choice / 6) % 5);
    settings.bazi = (choice / 30) % 2;
    settings.year = static_cast<std::int16_t>(1841 + static_cast<std::uint16_t>(take16(data, size)) % 220);
    settings.month = static_cast<std::int16_t>(take16(data, size) % 16);
    // Keep the run small: one month or the year page, whatever was asked.
    if (settings.month == 0) settings.month = 1;

    char path[] = "/tmp/moonleaf-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 0;
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    const std::int16_t month = settings.month;
    const std::int16_t year = settings.year;
    read_resource_file(path);
    std::remove(path);
    settings.month = month;  // the run stays the one chosen above
    settings.year = year;
    try {
        finish_settings();
        write_calendar();
    } catch (const testing::ProcessExit&) {
    }
    return 0;
}
