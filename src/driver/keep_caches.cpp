/*
 * Hands on the font cache's result; no font counts as success.
 */
#include "driver/keep_caches.h"

namespace moonleaf {

bool keep_caches(Run& run) { return run.font == nullptr || run.font->keep_cache(); }

}  // namespace moonleaf
