#include "layouts/scratch_text.h"

namespace moonleaf {

std::array<char, scratch_text_size> scratch_text{};

}  // namespace moonleaf
