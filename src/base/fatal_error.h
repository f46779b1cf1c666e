#pragma once

namespace moonleaf {

// Writes the message and a newline on the error stream and ends the run with status 1.
[[noreturn]] void fatal_error(const char* message);

}  // namespace moonleaf
