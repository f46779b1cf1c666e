#include "glyphs/note_encoding.h"

#include <iconv.h>

#include <cstddef>
#include <memory>
#include <optional>

#include "base/utf8.h"
#include "glyphs/traditional_text.h"

namespace moonleaf {

// A converter from UTF-8 to the codes of one Chinese encoding, closed at the end.
class EncodingConverter {
public:
    explicit EncodingConverter(const char* encoding) : handle_(iconv_open(encoding, "UTF-8")) {}
    ~EncodingConverter() {
        if (ok()) iconv_close(handle_);
    }
    EncodingConverter(const EncodingConverter&) = delete;
    EncodingConverter& operator=(const EncodingConverter&) = delete;

    bool ok() const { return handle_ != reinterpret_cast<iconv_t>(-1); }

    // The codes of one character, none when the encoding lacks it.
    std::optional<std::string> convert(std::string_view character) {
        if (!ok()) return std::nullopt;
        char out[8];
        char* in_at = const_cast<char*>(character.data());
        std::size_t in_left = character.size();
        char* out_at = out;
        std::size_t out_left = sizeof out;
        iconv(handle_, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
        if (iconv(handle_, &in_at, &in_left, &out_at, &out_left) == static_cast<std::size_t>(-1) || in_left != 0)
            return std::nullopt;
        return std::string(out, static_cast<std::size_t>(out_at - out));
    }

private:
    iconv_t handle_;
};

NoteEncoder::NoteEncoder(TextEncoding encoding, ChineseScript script, bool utf8_reader)
    : encoding_(encoding), script_(script), utf8_reader_(utf8_reader) {}
NoteEncoder::~NoteEncoder() = default;

EncodingConverter* NoteEncoder::converter() {
    const char* encoding = encoding_ == TextEncoding::gb || encoding_ == TextEncoding::hz ? "GB2312"
                           : encoding_ == TextEncoding::big5                              ? "BIG5"
                                                                                          : nullptr;
    if (encoding && !converter_) converter_ = std::make_unique<EncodingConverter>(encoding);
    return converter_.get();
}

std::string NoteEncoder::text(std::string_view note) {
    const bool traditional = script_ == ChineseScript::traditional;
    if (encoding_ == TextEncoding::utf8 || (encoding_ == TextEncoding::ascii && utf8_reader_))
        return traditional ? traditional_note(note) : std::string(note);
    const std::string converted = traditional ? traditional_note(note) : std::string();
    const std::string_view utf8 = traditional ? std::string_view(converted) : note;
    const bool hz = encoding_ == TextEncoding::hz;
    std::string text;
    bool in_codes = false;  // HZ: between "~{" and "~}"
    for (std::size_t at = 0; at < utf8.size();) {
        // The texts come from the resource files' reader, which writes valid
        // UTF-8 only; a byte that is not UTF-8 would be one "?".
        const Utf8Character decoded = decode_utf8(utf8, at);
        const std::string_view character = utf8.substr(at, decoded.length);
        at += decoded.length;
        std::optional<std::string> codes;
        if (decoded.valid && decoded.length == 1) {
            codes = std::string(1, static_cast<char>(decoded.code));  // ASCII
        } else if (EncodingConverter* converter = decoded.valid ? this->converter() : nullptr) {
            // Opened at the first character beyond ASCII: ASCII notes never load the tables.
            codes = converter->convert(character);
            if (codes && codes->size() != 2) codes.reset();  // one character, one code of two bytes
        }
        const bool wide = codes && decoded.length > 1;
        if (hz && wide != in_codes) {
            text += wide ? "~{" : "~}";
            in_codes = wide;
        }
        if (!codes) {
            text += '?';
        } else if (hz && wide) {
            for (const char c : *codes) text += static_cast<char>(c & 0x7F);  // HZ is GB without the high bits
        } else if (hz && *codes == "~") {
            text += "~~";
        } else {
            text += *codes;
        }
    }
    if (in_codes) text += "~}";
    return text;
}

}  // namespace moonleaf
