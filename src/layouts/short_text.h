// The page layouts' numbers and titles ("Week  5 - 47", "May   2000"), built
// in place without an allocation or printf, for draw_text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "base/output_writer.h"

namespace moonleaf {

class ShortText {
public:
    // As much of the text as still fits.
    ShortText& text(std::string_view piece) {
        const std::size_t n = piece.size() < room() ? piece.size() : room();
        piece.copy(chars_.data() + size_, n);
        size_ += n;
        return *this;
    }

    // As printf's %d, and %*d or %0*d with a width.
    ShortText& number(int value, FieldWidth width = {0}, Fill fill = Fill::spaces) {
        char digits[output_writer_detail::longest_number];
        const char* end = put_number(digits, value);
        std::string_view written(digits, static_cast<std::size_t>(end - digits));
        const bool sign_first = fill == Fill::zeros && value < 0;
        if (sign_first) {
            text("-");
            written.remove_prefix(1);
            width.bytes = width.bytes > 0 ? width.bytes - 1 : 0;
        }
        for (std::size_t pad = written.size(); pad < width.bytes; ++pad) text(fill == Fill::zeros ? "0" : " ");
        return text(written);
    }

    operator std::string_view() const { return {chars_.data(), size_}; }

private:
    static constexpr std::size_t capacity = 48;  // the longest title is 19 characters
    std::size_t room() const { return capacity - size_; }

    std::array<char, capacity> chars_{};
    std::size_t size_ = 0;
};

}  // namespace moonleaf
