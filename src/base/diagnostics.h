// Where a run's warnings go. What may warn is handed the sink: the program's
// is its error stream, a test's a stream it reads back. A warning changes
// neither what is printed nor the run's status.
#pragma once

#include <cstdio>

namespace moonleaf {

class Diagnostics {
public:
    explicit Diagnostics(std::FILE* stream) : stream_(stream) {}

    // One warning, formatted as printf formats it, its line end included.
    [[gnu::format(printf, 2, 3)]] void warn(const char* format, ...);

private:
    std::FILE* stream_;
};

}  // namespace moonleaf
