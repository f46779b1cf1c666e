#include "base/gb18030_text.h"

#include <cerrno>
#include <cstddef>

namespace moonleaf {
namespace {
const iconv_t no_converter = reinterpret_cast<iconv_t>(-1);
}

Gb18030Decoder::~Gb18030Decoder() {
    if (handle_ != no_converter) iconv_close(handle_);
}

std::optional<std::string> Gb18030Decoder::utf8(std::string_view gb18030) {
    if (!opened_) {
        handle_ = iconv_open("UTF-8", "GB18030");
        opened_ = true;
    }
    if (handle_ == no_converter) return std::nullopt;
    iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
    std::string text;
    char* in_at = const_cast<char*>(gb18030.data());
    std::size_t in_left = gb18030.size();
    char block[1024];
    while (in_left > 0) {
        char* out_at = block;
        std::size_t out_left = sizeof block;
        const std::size_t done = iconv(handle_, &in_at, &in_left, &out_at, &out_left);
        text.append(block, static_cast<std::size_t>(out_at - block));
        // E2BIG: the block is full, and the next one takes the rest; EILSEQ
        // and EINVAL: no character, or one cut short.
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) return std::nullopt;
    }
    return text;
}

}  // namespace moonleaf
