/*
 * Keeps the shared settings record; a reset assigns a fresh one over every field.
 */
#include "base/run_settings.h"

#include "base/platform.h"

namespace moonleaf {

RunSettings settings;

void reset_run_settings() {
    settings = RunSettings{};
}

}  // namespace moonleaf
