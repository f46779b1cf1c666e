/*
 * Tries a script's endings in order of preference, each against the whole list of families before
 * the next.
 */
#include "fonts/face_choice.h"

#include <string_view>

namespace moonleaf {
namespace {

bool ends_with(std::string_view text, std::string_view end) {
    // The size test comes first: with a shorter text the subtraction would wrap and substr would
    // throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The endings of the families of each script, the most fitting first.
constexpr std::string_view simplified_regions[] = {" SC"};
constexpr std::string_view traditional_regions[] = {" TC", " HK"};

std::span<const std::string_view> regions_of(ChineseScript script) {
    if (script == ChineseScript::traditional) return traditional_regions;
    return simplified_regions;
}

}  // namespace

std::size_t face_of_script(std::span<const std::string> families, ChineseScript script) {
    // A " TC" face at index 3 thus wins over a " HK" one at index 1.
    for (const std::string_view region : regions_of(script))
        for (std::size_t index = 0; index < families.size(); ++index)
            if (ends_with(families[index], region)) return index;
    return 0;
}

}  // namespace moonleaf
