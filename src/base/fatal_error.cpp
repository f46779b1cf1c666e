/*
 * Prints the message on the platform's error stream, then calls end_process.
 */
#include "base/fatal_error.h"

#include <cstdio>

#include "base/platform.h"

namespace moonleaf {

void fatal_error(const char* message) {
    std::fprintf(platform().error_stream(), "%s\n", message);
    end_process(1);
}

}  // namespace moonleaf
