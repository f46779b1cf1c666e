// A resource file of any bytes: keys, comments and day notes.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "base/run_settings.h"
#include "driver/resource_file.h"
#include "support/fake_platform.h"

using namespace moonleaf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    testing::reset_program_state();
    testing::FakePlatform platform;
    char path[] = "/tmp/moonleaf-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 0;
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    // The first bytes also choose the year in force, which the weekday rules use.
    if (size >= 2) settings.year = static_cast<std::int16_t>(data[0] | data[1] << 8);
    read_resource_file(path);
    std::remove(path);
    return 0;
}
