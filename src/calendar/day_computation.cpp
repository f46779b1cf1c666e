// PLACEHOLDER: replaced by the real implementation in this session.
#include "calendar/day_computation.h"
namespace moonleaf {
void fill_day_info() {}
void compute_pillars(std::int32_t) {}
}
