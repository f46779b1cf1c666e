// PLACEHOLDER: replaced by the real implementation in this session.
#include "text/month_grid.h"
namespace moonleaf {
MonthGrid month_grid;
int month_start_pending = 0;
void clear_grid() {}
void set_cell_day(int, int, int) {}
void mark_cell(int, int) {}
void fill_month_grid(std::int16_t, std::int16_t) {}
}
