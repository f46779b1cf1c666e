#include "base/latin1_text.h"

#include "base/utf8.h"

namespace moonleaf {

Latin1Text latin1_from_utf8(std::string_view bytes) {
    Latin1Text result;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character c = decode_utf8(bytes, at);
        at += c.length;
        if (c.code > 0xFF) {
            result.text.push_back('?');
            result.replaced = true;
        } else if (c.code >= 0x80 && is_control_character(c.code)) {
            result.text.push_back(' ');  // C1 controls print nothing useful; the devices blank the rest
        } else {
            result.text.push_back(static_cast<char>(c.code));
        }
    }
    return result;
}

std::string utf8_from_mixed(std::string_view bytes) {
    // Most lines are clean UTF-8 already: their bytes are copied in one go,
    // and the characters are looked at one by one only from the first that
    // must change.
    std::size_t clean = 0;
    while (clean < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[clean]);
        if (byte >= 0x20 && byte < 0x7F) {
            ++clean;
            continue;
        }
        if (byte < 0x80) break;
        const Utf8Character c = decode_utf8(bytes, clean);
        if (c.length == 1 || is_control_character(c.code)) break;
        clean += c.length;
    }
    if (clean == bytes.size()) return std::string(bytes);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 2);  // a Latin-1 byte takes two
    text.append(bytes.substr(0, clean));
    for (std::size_t at = clean; at < bytes.size();) {
        const Utf8Character c = decode_utf8(bytes, at);
        if (is_control_character(c.code)) {
            text.push_back(' ');
        } else if (c.length > 1) {
            text.append(bytes.substr(at, c.length));
        } else {
            append_utf8(text, c.code);  // ASCII, or a byte that is not UTF-8 as its Latin-1 character
        }
        at += c.length;
    }
    return text;
}

std::u32string characters_from_mixed(std::string_view bytes) {
    std::u32string result;
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character c = decode_utf8(bytes, at);
        at += c.length;
        result.push_back(is_control_character(c.code) ? U' ' : c.code);
    }
    return result;
}

}  // namespace moonleaf
