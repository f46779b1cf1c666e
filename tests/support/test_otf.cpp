/*
 * Builds a small OpenType font with CFF outlines in memory, byte by byte. Charstring and
 * dict_reals encode the glyph programs and Top DICT entries that a test puts into a TestOtf;
 * otf_file then makes the tables from it and joins them behind a directory. The number of
 * charstrings, glyph 0 included, sets the glyph count in maxp, hhea, hmtx and cmap, which keeps
 * those tables in step.
 */
#include "support/test_otf.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

namespace moonleaf::testing {
namespace {

// Writes the low size bytes, highest first, as OpenType stores numbers: 0x409 in two bytes is 04
// 09. Higher bits are dropped.
void put(std::string& out, std::uint32_t value, int size) {
    for (int i = size - 1; i >= 0; --i) out.push_back(static_cast<char>(value >> (8 * i) & 0xFF));
}

// A CFF INDEX with 4-byte offsets.
std::string cff_index(const std::vector<std::string>& elements) {
    // Offsets count from the byte before the data, so the first is 1, and there is one more of
    // them than elements. For "ab" and "c" they are 1, 3 and 4. An empty INDEX is its two-byte
    // count alone.
    std::string out;
    put(out, static_cast<std::uint32_t>(elements.size()), 2);
    if (elements.empty()) return out;
    out.push_back(4);
    std::uint32_t offset = 1;
    put(out, offset, 4);
    for (const std::string& e : elements) put(out, offset += static_cast<std::uint32_t>(e.size()), 4);
    for (const std::string& e : elements) out += e;
    return out;
}

// A DICT operand of five bytes, so that offsets can be filled in later.
std::string dict_int(std::int32_t value) {
    std::string out(1, static_cast<char>(29));
    put(out, static_cast<std::uint32_t>(value), 4);
    return out;
}

// The Top DICT holds offsets to parts that lie behind it, so its size must be known before they
// are. It is measured with zeros first; as dict_int has one length for all values, the real
// offsets fit the same space.
std::string cff_table(const TestOtf& font) {
    const std::string names = cff_index({"TestSans"});
    const std::string strings = cff_index({});
    const std::string global = cff_index(font.global_subrs);
    const std::string charstrings = cff_index(font.charstrings);
    std::string private_dict;
    if (!font.local_subrs.empty()) private_dict = dict_int(0) + static_cast<char>(19);  // Subrs, filled in below
    const std::string locals = cff_index(font.local_subrs);
    // Top DICT: CharStrings and Private, all of fixed size.
    const auto top = [&](std::int32_t charstrings_at, std::int32_t private_at) {
        return font.top_dict + dict_int(charstrings_at) + static_cast<char>(17) + dict_int(static_cast<std::int32_t>(private_dict.size())) +
               dict_int(private_at) + static_cast<char>(18);
    };
    const std::size_t top_size = cff_index({top(0, 0)}).size();
    // 4 is the length of the header. The sum must follow the order in which the parts are appended
    // below.
    const std::size_t charstrings_at = 4 + names.size() + top_size + strings.size() + global.size();
    const std::size_t private_at = charstrings_at + charstrings.size();
    // The Subrs offset counts from the start of the Private DICT, and the local subroutines follow
    // directly, so it equals the DICT's own size: 5 + 1 = 6.
    if (!private_dict.empty()) private_dict = dict_int(static_cast<std::int32_t>(private_dict.size())) + static_cast<char>(19);
    std::string out = {1, 0, 4, 4};
    out += names + cff_index({top(static_cast<std::int32_t>(charstrings_at), static_cast<std::int32_t>(private_at))});
    out += strings + global + charstrings + private_dict + locals;
    return out;
}

std::string name_table() {
    const std::u16string family = u"Test Sans";
    std::string out;
    put(out, 0, 2);
    put(out, 1, 2);
    // The strings start after a header of 6 bytes and one record of 12. That record is for
    // Windows, Unicode, US English, name 1: the family.
    put(out, 6 + 12, 2);
    for (const std::uint32_t v : {3u, 1u, 0x409u, 1u}) put(out, v, 2);
    put(out, static_cast<std::uint32_t>(family.size() * 2), 2);
    put(out, 0, 2);
    for (const char16_t c : family) put(out, c, 2);
    return out;
}

std::string cmap_table(std::uint32_t glyphs) {
    // (3,1) format 4 and (3,10) format 12, both U+4E00.. to glyphs 1..
    const std::uint32_t first = 0x4E00, last = 0x4E00 + glyphs - 2;
    std::string f4;
    put(f4, 4, 2);
    // 16 fixed bytes and 8 for each of the two segments: 32.
    put(f4, 16 + 2 * 8, 2);
    put(f4, 0, 2);
    put(f4, 4, 2);  // two segments
    put(f4, 4, 2);
    put(f4, 1, 2);
    put(f4, 0, 2);
    put(f4, last, 2);
    // Format 4 must close with a segment that ends at 0xFFFF; its delta of 1 below wraps that code
    // to glyph 0.
    put(f4, 0xFFFF, 2);
    put(f4, 0, 2);
    put(f4, first, 2);
    put(f4, 0xFFFF, 2);
    // The delta is added modulo 65536: 1 - 0x4E00 is stored as 0xB201, and 0x4E00 + 0xB201 leaves
    // 1.
    put(f4, static_cast<std::uint16_t>(1 - first), 2);
    put(f4, 1, 2);
    put(f4, 0, 2);
    put(f4, 0, 2);
    std::string f12;
    put(f12, 12, 2);
    put(f12, 0, 2);
    put(f12, 28, 4);
    put(f12, 0, 4);
    put(f12, 1, 4);
    put(f12, first, 4);
    put(f12, last, 4);
    put(f12, 1, 4);
    std::string out;
    put(out, 0, 2);
    put(out, 2, 2);
    put(out, 3, 2);
    put(out, 1, 2);
    // 4 bytes of header and two records of 8 put the first subtable at 20.
    put(out, 20, 4);
    put(out, 3, 2);
    put(out, 10, 2);
    put(out, static_cast<std::uint32_t>(20 + f4.size()), 4);
    return out + f4 + f12;
}

}  // namespace

// Each real is packed as half-byte digits after the byte 30: "0.5" becomes 0, A, 5, F, so 30,
// 0x0A, 0x5F. Operators of 1200 and up are written as the escape 12 and the rest: 1207 gives 12,
// 7.
std::string dict_reals(const std::vector<std::string>& reals, int op) {
    std::string out;
    for (const std::string& real : reals) {
        std::vector<int> nibbles;
        for (std::size_t i = 0; i < real.size(); ++i) {
            const char c = real[i];
            if (c >= '0' && c <= '9') nibbles.push_back(c - '0');
            else if (c == '.') nibbles.push_back(0xA);
            else if (c == 'E' && i + 1 < real.size() && real[i + 1] == '-') nibbles.push_back(0xC), ++i;
            else if (c == 'E') nibbles.push_back(0xB);
            else if (c == '-') nibbles.push_back(0xE);
        }
        // F ends the number; a second one fills the last byte when the count is odd.
        nibbles.push_back(0xF);
        if (nibbles.size() % 2 != 0) nibbles.push_back(0xF);
        out.push_back(30);
        for (std::size_t i = 0; i < nibbles.size(); i += 2) out.push_back(static_cast<char>(nibbles[i] << 4 | nibbles[i + 1]));
    }
    if (op >= 1200) out.push_back(12);
    out.push_back(static_cast<char>(op % 100));
    return out;
}

// Small values take one byte, 100 becoming 239; others take 28 and two bytes, 500 becoming 28,
// 0x01, 0xF4. The value must fit in 16 signed bits.
Charstring& Charstring::n(int value) {
    if (value >= -107 && value <= 107) {
        text_.push_back(static_cast<char>(value + 139));
    } else {
        text_.push_back(28);
        put(text_, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)), 2);
    }
    return *this;
}

// A 16.16 fixed-point number behind the byte 255: 0.5 is stored as 0x00008000.
Charstring& Charstring::fixed(double value) {
    text_.push_back(static_cast<char>(255));
    put(text_, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(value * 65536))), 4);
    return *this;
}

// Two-byte operators are given as 1200 plus their second byte, so op(1234) writes 12, 34.
Charstring& Charstring::op(int code) {
    if (code >= 1200) {
        text_.push_back(12);
        code -= 1200;
    }
    text_.push_back(static_cast<char>(code));
    return *this;
}

Charstring& Charstring::bytes(std::string raw) {
    text_ += raw;
    return *this;
}

std::string otf_file(const TestOtf& font) {
    const auto glyphs = static_cast<std::uint32_t>(font.charstrings.size());
    // The map sorts the tags by their bytes, the order that the table directory needs, whatever
    // order the tables are made in.
    std::map<std::string, std::string> tables;
    std::string& head = tables["head"];
    put(head, 0x00010000, 4);
    put(head, 0x00010000, 4);
    put(head, 0, 4);
    put(head, 0x5F0F3CF5, 4);
    put(head, 0, 2);
    put(head, 1000, 2);
    head.append(16, '\0');
    for (const std::uint32_t v : {0u, std::uint32_t{0xFF88}, 1000u, 880u}) put(head, v, 2);  // the box
    for (const std::uint32_t v : {0u, 8u, 2u, 0u, 0u}) put(head, v, 2);
    std::string& hhea = tables["hhea"];
    put(hhea, 0x00010000, 4);
    for (const std::uint32_t v : {880u, std::uint32_t{0xFF88}, 0u, 1000u}) put(hhea, v, 2);
    hhea.append(22, '\0');
    put(hhea, glyphs, 2);
    std::string& hmtx = tables["hmtx"];
    // Advances grow by one from 500, so a glyph can be told by its width.
    for (std::uint32_t g = 0; g < glyphs; ++g) {
        put(hmtx, 500 + g, 2);
        put(hmtx, 0, 2);
    }
    std::string& maxp = tables["maxp"];
    // Version 0.5, the short form for CFF fonts, holds just the glyph count.
    put(maxp, 0x00005000, 4);
    put(maxp, glyphs, 2);
    std::string& os2 = tables["OS/2"];
    os2.assign(96, '\0');
    os2[1] = 4;  // version 4
    os2[68] = 880 >> 8;
    os2[69] = static_cast<char>(880 & 0xFF);
    os2[70] = static_cast<char>(0xFF);
    os2[71] = static_cast<char>(0x88);  // -120
    std::string& post = tables["post"];
    put(post, 0x00030000, 4);
    post.append(28, '\0');
    tables["name"] = name_table();
    tables["cmap"] = cmap_table(glyphs);
    tables["CFF "] = cff_table(font);

    std::string out;
    put(out, 0x4F54544F, 4);  // OTTO
    put(out, static_cast<std::uint32_t>(tables.size()), 2);
    out.append(6, '\0');
    // Data starts after the 12-byte header and 16 bytes a table; nine tables put it at 156.
    std::size_t at = 12 + tables.size() * 16;
    std::string data;
    for (const auto& [tag, bytes] : tables) {
        out += tag;
        put(out, 0, 4);
        put(out, static_cast<std::uint32_t>(at + data.size()), 4);
        // The length is taken before the padding that brings the next table to a multiple of 4:
        // the 54 bytes of head gain two zeros but are listed as 54.
        put(out, static_cast<std::uint32_t>(bytes.size()), 4);
        data += bytes;
        data.append((4 - data.size() % 4) % 4, '\0');
    }
    return out + data;
}

}  // namespace moonleaf::testing
