#include "calendar/day_info.h"

namespace moonleaf {

DayInfo day_info;

}  // namespace moonleaf
