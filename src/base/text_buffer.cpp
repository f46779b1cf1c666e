#include "base/text_buffer.h"

#include <algorithm>

namespace moonleaf {

// Doubles, so that a text of n bytes is copied about once over.
void TextBuffer::grow(std::size_t count) {
    bytes_.resize(std::max({used_ + count, 2 * bytes_.size(), std::size_t{256}}));
}

}  // namespace moonleaf
