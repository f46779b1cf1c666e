// PLACEHOLDER: replaced by the real implementation in this session.
#include "calendar/lunar_date.h"
namespace moonleaf {
void lunar_date_from_days(std::int32_t, DayInfo&) {}
}
