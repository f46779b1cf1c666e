// PLACEHOLDER: replaced by the real implementation in this session.
#include "text/ba_zi_table.h"
namespace moonleaf {
void print_ba_zi_table() {}
}
