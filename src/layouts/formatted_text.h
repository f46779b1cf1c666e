#pragma once

#include <string>

namespace moonleaf {

// The page layouts' numbers and titles, formatted as by printf.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace moonleaf
