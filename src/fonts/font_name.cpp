/*
 * Splits a name as text alone, without looking whether the file exists.
 */
#include "fonts/font_name.h"

namespace moonleaf {

std::optional<NamedFace> named_face(std::string_view name) {
    const std::size_t colon = name.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    // "a:b:2" gives "a:b" and "2"; "a:" gives an empty face.
    return NamedFace{std::string(name.substr(0, colon)), std::string(name.substr(colon + 1))};
}

}  // namespace moonleaf
