// PLACEHOLDER: replaced by the real implementation in this session.
#include "driver/main_routine.h"
namespace moonleaf {
int run_main(int, char**) { return 0; }
}
