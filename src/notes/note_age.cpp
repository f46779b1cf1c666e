/*
 * Looks for the first bracket of exactly four digits and lets that one alone decide the result; a
 * bracket such as "(at 5)" is passed over.
 */
#include "notes/note_age.h"

#include <algorithm>

namespace moonleaf {

std::string with_age(std::string_view text, int year) {
    constexpr auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t at = text.find('('); at != std::string_view::npos; at = text.find('(', at + 1)) {
        const std::string_view year_text = text.substr(at + 1, 4);
        // The size test must come first: with four characters present, at + 5 is at most the
        // text's length, where substr yields an empty view instead of throwing.
        if (year_text.size() < 4 || !std::ranges::all_of(year_text, is_digit) || text.substr(at + 5, 1) != ")")
            continue;
        int since = 0;
        for (const char c : year_text) since = 10 * since + (c - '0');
        if (since > year) return std::string(text);
        std::size_t from = at;
        std::size_t to = at + 6;
        if (since < year)
            return std::string(text.substr(0, from + 1)) + std::to_string(year - since) + std::string(text.substr(to - 1));
        // The year itself: no age of 0, and one blank fewer.
        if (from > 0 && text[from - 1] == ' ') {
            --from;
        } else if (to < text.size() && text[to] == ' ') {
            ++to;
        }
        // "Born (2026) in Linz" has at 5, so from is 4 and to is 11.
        std::string left = std::string(text.substr(0, from)) + std::string(text.substr(to));
        if (std::ranges::all_of(left, [](char c) { return c == ' '; })) return std::string(text);
        return left;
    }
    return std::string(text);
}

}  // namespace moonleaf
