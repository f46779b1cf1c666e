// PLACEHOLDER: replaced by the real implementation in this session.
#include "calendar/lunar_year_table.h"
namespace moonleaf {
const std::array<LunarYearRecord, lunar_year_count> lunar_year_table{};
std::array<std::int16_t, lunar_year_count> lunar_year_lengths{};
std::array<std::int16_t, 14> lunar_month_lengths{};
int build_lunar_year_lengths() { return lunar_year_count; }
int load_lunar_month_lengths(int) { return 0; }
}
