#include "glyphs/traditional_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "base/utf8.h"
#include "glyphs/traditional_table.h"

namespace moonleaf {
namespace {

using traditional_table::phrases;

// The entry of a character that the conversion changes; none for another.
const traditional_table::CharacterForm* form_of(char32_t simplified) {
    const auto found = std::ranges::lower_bound(traditional_table::characters, simplified, {},
                                                &traditional_table::CharacterForm::simplified);
    return found != std::end(traditional_table::characters) && found->simplified == simplified ? &*found : nullptr;
}

// The traditional form of one character; the character itself when it has
// none of its own.
char32_t traditional_character(char32_t simplified) {
    const traditional_table::CharacterForm* form = form_of(simplified);
    return form != nullptr ? form->traditional : simplified;
}

// True when the text is in traditional characters: it has one that only the
// traditional script writes, and none that only the simplified one does.
bool written_traditional(std::string_view utf8) {
    bool traditional = false;
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character c = decode_utf8(utf8, at);
        at += c.length;
        if (!c.valid || c.code < 0x80) continue;
        if (const traditional_table::CharacterForm* form = form_of(c.code); form && !form->also_traditional)
            return false;
        traditional = traditional || std::ranges::binary_search(traditional_table::traditional_only, c.code);
    }
    return traditional;
}

void append_traditional(std::string& out, std::string_view utf8) {
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Character c = decode_utf8(utf8, at);
        if (c.valid) {
            append_utf8(out, traditional_character(c.code));
        } else {
            out.push_back(utf8[at]);
        }
        at += c.length;
    }
}

// The phrase of the line of the table that starts at `line`: up to its tab
// or its line feed.
std::string_view phrase_at(std::size_t line) {
    const std::size_t end = phrases.find_first_of("\t\n", line);
    return phrases.substr(line, end - line);
}

// The first line of the table whose phrase is not below `key`: the table is
// searched as the sorted lines it is, halving the bytes between two line
// starts and going back to the start of the line the middle falls in.
std::size_t first_line_from(std::string_view key) {
    std::size_t low = 0;
    std::size_t high = phrases.size();
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        // The start of the line the middle byte belongs to (its line feed included).
        const std::size_t newline = middle == 0 ? std::string_view::npos : phrases.rfind('\n', middle - 1);
        const std::size_t line = newline == std::string_view::npos ? 0 : newline + 1;
        if (phrase_at(line) < key) {
            low = phrases.find('\n', line) + 1;
        } else {
            high = line;
        }
    }
    return low;
}

// The line of the phrase that is the key, if the table has it.
std::optional<std::size_t> line_of_phrase(std::string_view key) {
    const std::size_t line = first_line_from(key);
    if (line < phrases.size() && phrase_at(line) == key) return line;
    return std::nullopt;
}

}  // namespace

std::string traditional_text(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 4);
    // ends[n]: where the n-th character from `at` ends.
    std::array<std::size_t, traditional_table::longest_phrase + 1> ends{};
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t count = 0;
        for (std::size_t end = at; count < traditional_table::longest_phrase && end < utf8.size();) {
            end += decode_utf8(utf8, end).length;
            ends[++count] = end;
        }
        std::size_t matched = 1;
        // No phrase starts with the first two characters: none is longer either.
        if (count >= 2) {
            const std::string_view two = utf8.substr(at, ends[2] - at);
            const std::size_t line = first_line_from(two);
            if (line < phrases.size() && phrases.substr(line, two.size()) == two) {
                for (std::size_t n = count; n >= 2 && matched == 1; --n) {
                    const std::optional<std::size_t> found = line_of_phrase(utf8.substr(at, ends[n] - at));
                    if (!found) continue;
                    matched = n;
                    const std::size_t key_end = *found + (ends[n] - at);
                    if (phrases[key_end] == '\t') {
                        out += phrases.substr(key_end + 1, phrases.find('\n', key_end) - key_end - 1);
                    } else {
                        append_traditional(out, utf8.substr(at, ends[n] - at));
                    }
                }
            }
        }
        if (matched == 1) append_traditional(out, utf8.substr(at, ends[1] - at));
        at = ends[matched];
    }
    return out;
}

std::string traditional_note(std::string_view utf8) {
    return written_traditional(utf8) ? std::string(utf8) : traditional_text(utf8);
}

}  // namespace moonleaf
