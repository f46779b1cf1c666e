// PLACEHOLDER: replaced by the real implementation in this session.
#include "layouts/year_page.h"
namespace moonleaf {
void draw_year_page(std::int16_t) {}
void finish_year_page() {}
}
