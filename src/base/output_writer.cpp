#include "base/output_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>

#include "base/platform.h"

namespace moonleaf {
namespace {

using output_writer_detail::longest_number;

// The most decimals fixed() prints, and room for any double with them: a sign,
// 309 integer digits, the point and the decimals.
constexpr int most_decimals = 17;
constexpr std::size_t longest_fixed = 1 + 309 + 1 + most_decimals;

}  // namespace

OutputWriter::OutputWriter(int descriptor, Platform& platform)
    : descriptor_(descriptor), platform_(platform), buffer_(new char[buffer_size]) {}

OutputWriter::~OutputWriter() { flush(); }

char* OutputWriter::room(std::size_t count) {
    if (buffer_size - used_ < count) flush();
    char* free = buffer_.get() + used_;
    used_ += count;
    return free;
}

OutputWriter& OutputWriter::append(const char* data, std::size_t count) {
    if (buffer_size - used_ < count) {
        // The buffer is filled up and goes out whole; of the rest, a piece as
        // large as the buffer goes out as it is.
        const std::size_t fits = buffer_size - used_;
        std::memcpy(buffer_.get() + used_, data, fits);
        used_ = buffer_size;
        flush();
        data += fits;
        count -= fits;
        if (count >= buffer_size) {
            handed_ += count;
            hand_over(data, count);
            return *this;
        }
    }
    std::memcpy(buffer_.get() + used_, data, count);
    used_ += count;
    return *this;
}

bool OutputWriter::flush() {
    const std::size_t count = used_;
    used_ = 0;
    handed_ += count;
    hand_over(buffer_.get(), count);
    return !failed();
}

// Loops until every byte is taken: a short write takes part of them, an
// interrupted one none. After the first failure, nothing more is written.
void OutputWriter::hand_over(const char* data, std::size_t count) {
    while (count > 0 && error_ == 0) {
        const RawWrite result = platform_.write_raw(descriptor_, std::string_view(data, count));
        if (result.error == EINTR) continue;
        if (result.error != 0) {
            error_ = result.error;
        } else if (result.written == 0) {
            error_ = EIO;  // a write that takes nothing and says nothing would loop for ever
        } else {
            data += result.written;
            count -= result.written;
        }
    }
}

char* output_writer_detail::put_any_number(char* to, long long value) {
    return std::to_chars(to, to + longest_number, value).ptr;
}

OutputWriter& OutputWriter::padded_number(long long value, FieldWidth width, Fill fill) {
    char digits[longest_number];
    const std::string_view text(digits, static_cast<std::size_t>(put_number(digits, value) - digits));
    if (fill == Fill::spaces || text.size() >= width.bytes) return field(text, width, Align::right);
    // Zeros go between the sign and the digits.
    const bool negative = value < 0;
    if (negative) character('-');
    repeat('0', width.bytes - text.size());
    return literal(text.substr(negative ? 1 : 0));
}

OutputWriter& OutputWriter::fixed(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > most_decimals) decimals = most_decimals;
    char text[longest_fixed];
    const char* end = std::to_chars(text, text + longest_fixed, value, std::chars_format::fixed, decimals).ptr;
    return literal(std::string_view(text, static_cast<std::size_t>(end - text)));
}

OutputWriter& OutputWriter::hex_byte(std::uint8_t byte) {
    put_hex_byte(room(2), byte);
    return *this;
}

OutputWriter& OutputWriter::hex_bytes(std::span<const std::uint8_t> data) {
    if (data.size() > buffer_size / 2) {
        for (std::uint8_t byte : data) hex_byte(byte);
        return *this;
    }
    char* to = room(2 * data.size());
    for (std::uint8_t byte : data) to = put_hex_byte(to, byte);
    return *this;
}

OutputWriter& OutputWriter::field(std::string_view text, FieldWidth width, Align align) {
    const std::size_t pad = width.bytes > text.size() ? width.bytes - text.size() : 0;
    if (align == Align::left) literal(text);
    repeat(' ', pad);
    if (align == Align::right) literal(text);
    return *this;
}

void OutputWriter::repeat(char c, std::size_t count) {
    while (count > 0) {
        if (used_ == buffer_size) flush();
        const std::size_t fits = std::min(count, buffer_size - used_);
        std::memset(buffer_.get() + used_, c, fits);
        used_ += fits;
        count -= fits;
    }
}

}  // namespace moonleaf
