/*
 * Looks sheets up by name.
 */
#include "devices/paper_size.h"

#include <strings.h>

namespace moonleaf {

const PaperSize* paper_of_name(std::string_view name) {
    // Without the size check, "A" would match "A4" on its one byte.
    for (const PaperSize& paper : paper_sizes)
        if (name.size() == paper.name.size() && strncasecmp(name.data(), paper.name.data(), name.size()) == 0)
            return &paper;
    return nullptr;
}

}  // namespace moonleaf
