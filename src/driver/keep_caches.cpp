#include "driver/keep_caches.h"

#include "sky/day_sky.h"

namespace moonleaf {

bool keep_caches(Run& run, sky::SkyDays* sky) {
    // Both are tried, whatever the first did.
    const bool font_kept = run.font == nullptr || run.font->keep_cache();
    const bool sky_kept = sky == nullptr || sky->keep_instants();
    return font_kept && sky_kept;
}

}  // namespace moonleaf
