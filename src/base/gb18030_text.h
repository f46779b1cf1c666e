// Text in GB18030, the encoding of older Chinese Windows editors (GBK and
// GB 2312 are parts of it), read into UTF-8 by the C library's iconv.
#pragma once

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {

// Opens the C library's converter once, for all the texts of a file, and
// only when a text is first asked for: a static program loads it at run time
// from the system's gconv modules (some 110,000 instructions, more than a
// whole one-line run), which a file in UTF-8 never needs. Where the modules
// are missing every text is refused.
class Gb18030Decoder {
public:
    Gb18030Decoder() = default;
    ~Gb18030Decoder();
    Gb18030Decoder(const Gb18030Decoder&) = delete;
    Gb18030Decoder& operator=(const Gb18030Decoder&) = delete;

    // The text in UTF-8; none when it is not GB18030 throughout (a byte
    // sequence no character has, a character cut short at the end).
    std::optional<std::string> utf8(std::string_view gb18030);

private:
    iconv_t handle_ = reinterpret_cast<iconv_t>(-1);
    bool opened_ = false;
};

}  // namespace moonleaf
