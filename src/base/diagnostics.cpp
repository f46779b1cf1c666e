/*
 * Formats warnings printf-style onto the sink's stream, handing the variadic arguments to
 * vfprintf.
 */
#include "base/diagnostics.h"

#include <cstdarg>

namespace moonleaf {

void Diagnostics::warn(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(stream_, format, arguments);
    va_end(arguments);
}

}  // namespace moonleaf
