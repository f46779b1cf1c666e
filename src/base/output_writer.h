// A buffered writer for one output stream: documents are built by appending
// literals, numbers, hex bytes and padded cells to a buffer, which goes to the
// platform in large writes. The first write failure is kept, so that the
// caller reports it once at the end of the run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace moonleaf {

class Platform;

// The width of a padded field, in bytes: a two-byte GB or BIG-5 character
// counts as two, as it takes two columns on the terminal.
struct FieldWidth {
    std::size_t bytes;
};

enum class Align { left, right };

namespace output_writer_detail {

// The decimal digits of 0 to 99, two each.
inline constexpr std::array<std::array<char, 2>, 100> digit_pairs = [] {
    std::array<std::array<char, 2>, 100> table{};
    for (std::size_t n = 0; n < table.size(); ++n)
        table[n] = {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    return table;
}();

// Every byte's two lower-case hex digits, so that a byte costs one copy.
inline constexpr std::array<std::array<char, 2>, 256> hex_pairs = [] {
    constexpr char digits[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte) table[byte] = {digits[byte >> 4], digits[byte & 0xf]};
    return table;
}();

// Room for any long long in decimal, sign included.
inline constexpr std::size_t longest_number = 20;

// The fill of a padded number, as wide as the widest field made in place.
template <char fill>
inline constexpr std::array<char, longest_number> run_of = [] {
    std::array<char, longest_number> run{};
    run.fill(fill);
    return run;
}();

// Writes any value in decimal at to, which has room for longest_number
// bytes; returns the end of the digits.
char* put_any_number(char* to, long long value);

}  // namespace output_writer_detail

// Writes the value in decimal at to, which has room for 20 bytes, and returns
// the end of the digits: for formatting a whole line in place before it is
// handed to the writer. Positions and sizes on a page are within 10000 of
// 0, and those are written from digit pairs.
inline char* put_number(char* to, long long value) {
    using output_writer_detail::digit_pairs;
    // A page stream places each text from the one before, often back.
    if (value < 0 && value > -10000) {
        *to++ = '-';
        value = -value;
    }
    if (value < 0 || value >= 10000) return output_writer_detail::put_any_number(to, value);
    const auto v = static_cast<unsigned>(value);
    if (v < 10) {
        *to = static_cast<char>('0' + v);
        return to + 1;
    }
    if (v < 100) {
        std::memcpy(to, digit_pairs[v].data(), 2);
        return to + 2;
    }
    if (v < 1000) {
        *to = static_cast<char>('0' + v / 100);
        std::memcpy(to + 1, digit_pairs[v % 100].data(), 2);
        return to + 3;
    }
    std::memcpy(to, digit_pairs[v / 100].data(), 2);
    std::memcpy(to + 2, digit_pairs[v % 100].data(), 2);
    return to + 4;
}

// Writes the byte's two hex digits at to, as printf's %02x; returns their end.
inline char* put_hex_byte(char* to, std::uint8_t byte) {
    std::memcpy(to, output_writer_detail::hex_pairs[byte].data(), 2);
    return to + 2;
}

enum class Fill { spaces, zeros };

class OutputWriter {
public:
    // Bytes gathered before they are handed to the platform in one write.
    static constexpr std::size_t buffer_size = 64 * 1024;

    // The bytes go to the descriptor through the platform's writes.
    OutputWriter(int descriptor, Platform& platform);
    // Hands over what is still buffered, also when an exception unwinds past
    // the writer; a failure here has no one left to report it.
    ~OutputWriter();
    OutputWriter(const OutputWriter&) = delete;
    OutputWriter& operator=(const OutputWriter&) = delete;

    // These two run once per piece of every line: their common case, room in
    // the buffer, is here to be inlined.
    OutputWriter& literal(std::string_view text) {
        if (text.size() > buffer_size - used_) return append(text.data(), text.size());
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
        return *this;
    }
    OutputWriter& character(char c) {
        if (used_ == buffer_size) flush();
        buffer_[used_++] = c;
        return *this;
    }

    // As printf's %d, and %*d or %0*d with a width.
    OutputWriter& number(long long value) {
        if (buffer_size - used_ < output_writer_detail::longest_number) flush();
        char* const to = buffer_.get() + used_;
        used_ += static_cast<std::size_t>(put_number(to, value) - to);
        return *this;
    }
    // The common case, a day or a year padded to a few columns, is made in
    // place: a run of the fill as wide as any field of it, then the digits
    // over its end.
    OutputWriter& number(long long value, FieldWidth width, Fill fill = Fill::spaces) {
        using output_writer_detail::longest_number;
        if (value < 0 || value >= 10000 || width.bytes > longest_number || buffer_size - used_ < longest_number)
            return padded_number(value, width, fill);
        const std::size_t length = value < 10 ? 1 : value < 100 ? 2 : value < 1000 ? 3 : 4;
        char* const to = buffer_.get() + used_;
        std::memcpy(to, fill == Fill::zeros ? output_writer_detail::run_of<'0'>.data()
                                            : output_writer_detail::run_of<' '>.data(), longest_number);
        const std::size_t pad = width.bytes > length ? width.bytes - length : 0;
        put_number(to + pad, value);
        used_ += pad + length;
        return *this;
    }
    // A line made in place, piece by piece without a call per piece: room for
    // up to most bytes (at most buffer_size) at the end of the buffer, then
    // placed(end) takes the bytes written from its start up to end.
    char* room_for(std::size_t most) {
        if (buffer_size - used_ < most) flush();
        return buffer_.get() + used_;
    }
    void placed(const char* end) { used_ = static_cast<std::size_t>(end - buffer_.get()); }

    // As printf's %.*f: the value rounded to a number of decimals, 0 to 17.
    OutputWriter& fixed(double value, int decimals);
    // Two lower-case hex digits, as printf's %02x.
    OutputWriter& hex_byte(std::uint8_t byte);
    OutputWriter& hex_bytes(std::span<const std::uint8_t> data);

    // The text padded with spaces to the width, as %-*s or %*s; a longer text
    // goes out whole.
    OutputWriter& field(std::string_view text, FieldWidth width, Align align);

    // Hands everything buffered to the platform; false once any write failed.
    bool flush();

    // How many bytes the writer has taken so far.
    std::size_t position() const { return handed_ + used_; }
    // The bytes taken since an earlier position, while they are all still in
    // the buffer; nothing once some of them have been handed over.
    std::optional<std::string_view> since(std::size_t earlier) const {
        if (earlier < handed_ || earlier > position()) return std::nullopt;
        return std::string_view(buffer_.get() + (earlier - handed_), position() - earlier);
    }
    bool failed() const { return error_ != 0; }
    int error() const { return error_; }  // errno of the first failure, or 0

private:
    char* room(std::size_t count);  // count free bytes at the end of the buffer
    OutputWriter& padded_number(long long value, FieldWidth width, Fill fill);  // any number and width
    void repeat(char c, std::size_t count);  // the byte count times
    OutputWriter& append(const char* data, std::size_t count);
    void hand_over(const char* data, std::size_t count);

    int descriptor_;
    Platform& platform_;
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::size_t handed_ = 0;  // bytes handed over (or given up after a failure)
    int error_ = 0;
};

}  // namespace moonleaf
