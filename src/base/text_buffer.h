// A text made in memory by many short appends, such as a page's content
// stream before it is compressed: the appends are inline, the bytes are
// kept when the text is cleared, and a line can be formatted in place in
// room asked for beforehand.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "base/output_writer.h"

namespace moonleaf {

class TextBuffer {
public:
    // At least count free bytes at the end, to be written and then kept with
    // commit; a later append or room overwrites what was not kept.
    char* room(std::size_t count) {
        if (bytes_.size() - used_ < count) grow(count);
        return bytes_.data() + used_;
    }
    // Keeps the bytes written in room up to end.
    void commit(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.data()); }

    TextBuffer& literal(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    TextBuffer& character(char c) {
        *room(1) = c;
        ++used_;
        return *this;
    }
    TextBuffer& number(long long value) {
        commit(put_number(room(output_writer_detail::longest_number), value));
        return *this;
    }

    std::string_view view() const { return {bytes_.data(), used_}; }
    std::size_t size() const { return used_; }
    void clear() { used_ = 0; }

private:
    void grow(std::size_t count);

    std::string bytes_;  // its size is the room; used_ of it are the text
    std::size_t used_ = 0;
};

}  // namespace moonleaf
