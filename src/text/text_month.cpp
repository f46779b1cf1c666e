// PLACEHOLDER: replaced by the real implementation in this session.
#include "text/text_month.h"
namespace moonleaf {
void print_text_month(std::int16_t, std::int16_t) {}
}
