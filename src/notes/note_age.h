// Ages in note texts: "Grandpa's birthday (1946)" reads "Grandpa's birthday
// (80)" on the calendar of 2026, in every output.
#pragma once

#include <string>
#include <string_view>

namespace moonleaf {

// The text with its first "(YYYY)" replaced by the years since: "(80)" for
// "(1946)" in 2026. In the year itself the bracket is left out, with a blank
// beside it ("Born (2026) in Linz" is "Born in Linz"), unless nothing else
// would be left. Unchanged without such a bracket, or when it is a later year.
std::string with_age(std::string_view text, int year);

}  // namespace moonleaf
