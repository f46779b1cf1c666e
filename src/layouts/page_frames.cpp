// PLACEHOLDER: replaced by the real implementation in this session.
#include "layouts/page_kind.h"
namespace moonleaf {
void draw_frame(int) {}
void finish_page(int) {}
}
