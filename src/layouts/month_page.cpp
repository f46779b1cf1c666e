// PLACEHOLDER: replaced by the real implementation in this session.
#include "layouts/month_page.h"
namespace moonleaf {
int pending_month_label = 0;
void print_month_page(std::int16_t, std::int16_t) {}
void draw_month_cells(std::int16_t, std::int16_t) {}
void draw_small_month(int, std::int16_t, std::int16_t) {}
void draw_month_heading(std::int16_t, std::int16_t) {}
void draw_date_cell(int, int, int) {}
void draw_cell_chinese(int, int, int, int, int) {}
}
