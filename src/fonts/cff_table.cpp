/*
 * Parses a CFF table into the parts needed to draw glyphs: the charstrings, the global subroutines
 * and the local subroutines that belong to a glyph. CffTable::of steps through the leading INDEX
 * structures by their ends, then follows offsets in the Top DICT to the charstrings and, in a
 * CID-keyed font, to the Font DICTs and FDSelect. A structure it does not follow makes it return
 * none. Its checks carry over to the lookups: CffIndex::element and CffTable::local_subrs read
 * offsets and ranges without testing again that they lie in the table.
 */
#include "fonts/cff_table.h"


#include "fonts/font_bytes.h"

namespace moonleaf {
namespace {

// One operand of a DICT: an integer, or a real kept exactly as its
// decimal digits give it: mantissa x 10^exponent, with no trailing zeros in
// the mantissa.
struct DictOperand {
    // Decimal form lets plain_matrix test for exactly 0.001 (mantissa 1, exponent -3) with no
    // floating-point rounding.
    bool real = false;
    std::int64_t integer = 0;  // the mantissa of a real
    int exponent = 0;
};

struct DictEntry {
    // Escaped operators start at 1200, so they cannot collide with the one-byte operators 0 to 21:
    // bytes 12 7 give 1207.
    int op = -1;  // 12 x as 1200 + x
    std::vector<DictOperand> operands;
};

// A real number: nibbles of digits, '.', 'E', 'E-' and '-', ended by 0xF.
std::optional<DictOperand> read_real(std::string_view dict, std::size_t& at) {
    // On entry `at` is just past the prefix byte 30; on success it is past the byte that holds the
    // end nibble. The nibbles 0 A 0 0 1 F (0.001) give mantissa 1 and, with three digits after the
    // point, exponent -3.
    DictOperand real{true, 0, 0};
    bool negative = false, point = false, in_exponent = false, exponent_negative = false;
    int digits = 0, exponent = 0;
    for (;;) {
        if (at >= dict.size()) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(dict[at++]);
        // The high nibble comes first. When it is the end mark, the low one is padding and is
        // never looked at.
        for (const int nibble : {byte >> 4, byte & 0xF}) {
            if (nibble <= 9) {
                if (in_exponent) {
                    // Tested before the multiplication, so the exponent stays at or below 10,009
                    // and cannot overflow however many digits follow.
                    if (exponent > 1000) return std::nullopt;
                    exponent = exponent * 10 + nibble;
                } else {
                    // Eighteen digits always fit in 64 bits. Leading zeros count towards the limit
                    // too.
                    if (++digits > 18) return std::nullopt;
                    real.integer = real.integer * 10 + nibble;
                    if (point) --real.exponent;
                }
            } else if (nibble == 0xA && !point && !in_exponent) {
                // A second point, or one inside the exponent, falls through to the refusal at the
                // end of the chain.
                point = true;
            } else if ((nibble == 0xB || nibble == 0xC) && !in_exponent && digits > 0) {
                in_exponent = true;
                exponent_negative = nibble == 0xC;
            } else if (nibble == 0xE && digits == 0 && !point && !negative) {
                negative = true;
            } else if (nibble == 0xF && digits > 0) {
                real.exponent += exponent_negative ? -exponent : exponent;
                // Gives equal values one form: 0.0010 arrives as 10 x 10^-4 and leaves as 1 x
                // 10^-3. Zero must be kept out, as it divides by ten forever.
                while (real.integer != 0 && real.integer % 10 == 0) {
                    real.integer /= 10;
                    ++real.exponent;
                }
                if (real.integer == 0) real.exponent = 0;
                if (negative) real.integer = -real.integer;
                return real;
            } else {
                return std::nullopt;
            }
        }
    }
}

// The entries of a DICT, or none when it does not parse.
std::optional<std::vector<DictEntry>> read_dict(std::string_view dict) {
    // Operands come before their operator in a DICT, so they gather in `entry` until an operator
    // byte closes it.
    std::vector<DictEntry> entries;
    DictEntry entry;
    std::size_t at = 0;
    while (at < dict.size()) {
        const auto b0 = static_cast<std::uint8_t>(dict[at]);
        if (b0 <= 21) {
            ++at;
            entry.op = b0;
            if (b0 == 12) {
                if (at >= dict.size()) return std::nullopt;
                entry.op = 1200 + static_cast<std::uint8_t>(dict[at++]);
            }
            entries.push_back(std::move(entry));
            // The moved-from entry is replaced, so that the next operator starts with no operands.
            entry = DictEntry{};
            continue;
        }
        // 48 is the CFF limit on the operands of one operator; the 49th is refused before it is
        // read.
        if (entry.operands.size() >= 48) return std::nullopt;
        if (b0 == 30) {
            ++at;
            std::optional<DictOperand> real = read_real(dict, at);
            if (!real) return std::nullopt;
            entry.operands.push_back(*real);
        } else if (b0 == 28) {
            const std::optional<std::int16_t> v = read_s16(dict, at + 1);
            if (!v) return std::nullopt;
            entry.operands.push_back({false, *v, 0});
            at += 3;
        } else if (b0 == 29) {
            const std::optional<std::uint32_t> v = read_u32(dict, at + 1);
            if (!v) return std::nullopt;
            // The four bytes are a two's complement number, so the cast to 32 bits signed must
            // come before the widening to 64.
            entry.operands.push_back({false, static_cast<std::int32_t>(*v), 0});
            at += 5;
        } else if (b0 >= 32 && b0 <= 246) {
            // One byte covers -107 to 107: 139 is 0 and 246 is 107.
            entry.operands.push_back({false, b0 - 139, 0});
            at += 1;
        } else if (b0 >= 247 && b0 <= 254) {
            if (at + 1 >= dict.size()) return std::nullopt;
            const int b1 = static_cast<std::uint8_t>(dict[at + 1]);
            // Two bytes carry on where one stops: 247 0 is 108 and 250 255 is 1131; 251 0 is -108
            // and 254 255 is -1131.
            const int v = b0 <= 250 ? (b0 - 247) * 256 + b1 + 108 : -(b0 - 251) * 256 - b1 - 108;
            entry.operands.push_back({false, v, 0});
            at += 2;
        } else {
            return std::nullopt;  // 22 to 27, 31 and 255 are reserved
        }
    }
    if (!entry.operands.empty()) return std::nullopt;  // operands with no operator
    return entries;
}

// The first entry wins where an operator is repeated. The pointer is into the vector and lasts no
// longer than it does.
const DictEntry* find(const std::vector<DictEntry>& entries, int op) {
    for (const DictEntry& e : entries)
        if (e.op == op) return &e;
    return nullptr;
}

// An offset or size: a non-negative integer operand.
std::optional<std::size_t> whole_operand(const DictEntry& entry, std::size_t i) {
    // A real is refused even when its value is whole. The sign is tested before the cast, which
    // would turn a negative offset into a huge one.
    if (i >= entry.operands.size() || entry.operands[i].real || entry.operands[i].integer < 0) return std::nullopt;
    return static_cast<std::size_t>(entry.operands[i].integer);
}

// The number that Type 2 charstrings add to a subroutine operand, chosen by the size of the INDEX:
// with 1000 subroutines it is 107, so operand -107 calls subroutine 0.
int bias_of(std::uint32_t count) { return count < 1240 ? 107 : count < 33900 ? 1131 : 32768; }

// The local subroutines of a Private DICT, none where it has none; false
// when the DICT or its subroutines do not hold together.
bool read_private(std::string_view table, const std::vector<DictEntry>& font_dict, std::optional<CffSubrs>& subrs) {
    // Cleared first, so that a return of true with `subrs` empty means the font has no local
    // subroutines, while false means damage.
    subrs.reset();
    const DictEntry* private_entry = find(font_dict, 18);
    if (private_entry == nullptr) return true;
    // Operator 18 gives the size first and the offset second, the offset counted from the start of
    // the CFF table.
    const std::optional<std::size_t> size = whole_operand(*private_entry, 0);
    const std::optional<std::size_t> offset = whole_operand(*private_entry, 1);
    if (!size || !offset || private_entry->operands.size() != 2) return false;
    if (*size == 0) return true;
    const std::optional<std::string_view> bytes = read_span(table, *offset, *size);
    if (!bytes) return false;
    const std::optional<std::vector<DictEntry>> dict = read_dict(*bytes);
    if (!dict) return false;
    const DictEntry* subrs_entry = find(*dict, 19);
    if (subrs_entry == nullptr) return true;
    const std::optional<std::size_t> subrs_offset = whole_operand(*subrs_entry, 0);
    if (!subrs_offset || *subrs_offset == 0) return false;
    // The Subrs offset counts from the start of the Private DICT, not of the table: a DICT at 2000
    // with Subrs 120 has its INDEX at 2120. Zero would point back at the DICT itself, hence the
    // test above.
    std::optional<CffIndex> index = CffIndex::at(table, *offset + *subrs_offset);
    if (!index) return false;
    subrs = CffSubrs{*index, bias_of(index->count())};
    return true;
}

// A FontMatrix that leaves outlines in font units: none given, or the
// usual one of 1/1000 em.
bool plain_matrix(const std::vector<DictEntry>& dict) {
    const DictEntry* matrix = find(dict, 1207);
    if (matrix == nullptr) return true;
    if (matrix->operands.size() != 6) return false;
    for (std::size_t i = 0; i < 6; ++i) {
        const DictOperand& o = matrix->operands[i];
        // The usual matrix is 0.001 0 0 0.001 0 0, so operands 0 and 3 are the scales. The other
        // four may be integers or reals, since a zero has mantissa 0 in both.
        const bool scale = i == 0 || i == 3;
        const bool usual = scale ? o.real && o.integer == 1 && o.exponent == -3 : o.integer == 0;
        if (!usual) return false;
    }
    return true;
}

}  // namespace

// Reads an INDEX: a count of 2 bytes, an offset size of 1 byte, count + 1 offsets, then the data.
// The elements' own offsets are not examined here but in element(), so opening a font with many
// glyphs does not read them all.
std::optional<CffIndex> CffIndex::at(std::string_view table, std::size_t at) {
    CffIndex index;
    index.table_ = table;
    const std::optional<std::uint16_t> count = read_u16(table, at);
    if (!count) return std::nullopt;
    index.count_ = *count;
    // An empty INDEX is its count alone, with no offset size or offsets; end_ must still be right,
    // because the next INDEX is found from it.
    if (*count == 0) {
        index.end_ = at + 2;
        return index;
    }
    const std::optional<std::uint32_t> offset_size = read_unsigned(table, at + 2, 1);
    if (!offset_size || *offset_size < 1 || *offset_size > 4) return std::nullopt;
    index.offset_size_ = static_cast<int>(*offset_size);
    index.offsets_ = at + 3;
    // Offsets count from 1, so data_ is the byte before the data. With the INDEX at 10, two
    // elements and offsets of one byte, the offsets fill 13 to 15, data_ is 15 and offset 1 means
    // byte 16.
    index.data_ = index.offsets_ + (std::size_t{*count} + 1) * *offset_size - 1;
    const std::optional<std::uint32_t> last = read_unsigned(table, index.offsets_ + std::size_t{*count} * *offset_size, index.offset_size_);
    // Having read the last offset proves that the whole offset array lies in the table, so data_
    // is within it and the subtraction cannot wrap.
    if (!last || *last < 1 || *last > table.size() - index.data_) return std::nullopt;
    index.end_ = index.data_ + *last;
    return index;
}

std::optional<std::string_view> CffIndex::element(std::uint32_t index) const {
    if (index >= count_) return std::nullopt;
    const std::size_t at = offsets_ + std::size_t{index} * static_cast<std::size_t>(offset_size_);
    // Both reads can be dereferenced: at() found the array whole, and it has one offset more than
    // there are elements. An empty INDEX has already returned above.
    const std::uint32_t first = *read_unsigned(table_, at, offset_size_);
    const std::uint32_t next = *read_unsigned(table_, at + static_cast<std::size_t>(offset_size_), offset_size_);
    // Equal offsets are allowed and give an empty element.
    if (first < 1 || next < first || data_ + next > end_) return std::nullopt;
    return table_.substr(data_ + first, next - first);
}

std::optional<CffTable> CffTable::of(std::string_view table) {
    const std::optional<std::uint32_t> major = read_unsigned(table, 0, 1);
    const std::optional<std::uint32_t> header_size = read_unsigned(table, 2, 1);
    if (!major || *major != 1 || !header_size) return std::nullopt;
    // The name INDEX starts where the header says it ends, which need not be byte 4.
    const std::optional<CffIndex> names = CffIndex::at(table, *header_size);
    if (!names) return std::nullopt;
    const std::optional<CffIndex> top_dicts = CffIndex::at(table, names->end());
    if (!top_dicts || top_dicts->count() != 1) return std::nullopt;
    // The strings are not used; their INDEX is read because its end is where the global
    // subroutines start.
    const std::optional<CffIndex> strings = CffIndex::at(table, top_dicts->end());
    if (!strings) return std::nullopt;
    const std::optional<CffIndex> global = CffIndex::at(table, strings->end());
    if (!global) return std::nullopt;
    const std::optional<std::string_view> top_bytes = top_dicts->element(0);
    if (!top_bytes) return std::nullopt;
    const std::optional<std::vector<DictEntry>> top = read_dict(*top_bytes);
    if (!top || !plain_matrix(*top) || find(*top, 1220) != nullptr) return std::nullopt;  // no synthetic fonts
    // Without this operator the charstrings are of type 2, the default and the one kind accepted.
    if (const DictEntry* type = find(*top, 1206); type != nullptr && (type->operands.size() != 1 || type->operands[0].real || type->operands[0].integer != 2))
        return std::nullopt;
    const DictEntry* charstrings_entry = find(*top, 17);
    if (charstrings_entry == nullptr) return std::nullopt;
    const std::optional<std::size_t> charstrings_at = whole_operand(*charstrings_entry, 0);
    if (!charstrings_at) return std::nullopt;
    const std::optional<CffIndex> charstrings = CffIndex::at(table, *charstrings_at);
    if (!charstrings || charstrings->count() == 0) return std::nullopt;

    CffTable cff;
    cff.charstrings_ = *charstrings;
    cff.global_ = CffSubrs{*global, bias_of(global->count())};
    // plain_matrix has passed by now, so a matrix that is present is the one of 1/1000 em.
    // CffFace::open needs to know, to refuse it where the em is not 1000 units.
    cff.thousandths_matrix_ = find(*top, 1207) != nullptr;
    if (find(*top, 1230) == nullptr) {  // no ROS: not CID-keyed, one Private DICT
        // One element even without subroutines: fd_select_ stays empty and local_subrs then looks
        // up Font DICT 0.
        cff.locals_.emplace_back();
        if (!read_private(table, *top, cff.locals_.back())) return std::nullopt;
        return cff;
    }
    const DictEntry* fd_array_entry = find(*top, 1236);
    const DictEntry* fd_select_entry = find(*top, 1237);
    if (fd_array_entry == nullptr || fd_select_entry == nullptr) return std::nullopt;
    const std::optional<std::size_t> fd_array_at = whole_operand(*fd_array_entry, 0);
    const std::optional<std::size_t> fd_select_at = whole_operand(*fd_select_entry, 0);
    if (!fd_array_at || !fd_select_at) return std::nullopt;
    const std::optional<CffIndex> fd_array = CffIndex::at(table, *fd_array_at);
    if (!fd_array || fd_array->count() == 0 || fd_array->count() > 255) return std::nullopt;
    for (std::uint32_t fd = 0; fd < fd_array->count(); ++fd) {
        const std::optional<std::string_view> bytes = fd_array->element(fd);
        if (!bytes) return std::nullopt;
        const std::optional<std::vector<DictEntry>> dict = read_dict(*bytes);
        // A matrix in a Font DICT would scale the glyphs of that DICT alone, so even the usual one
        // is refused.
        if (!dict || find(*dict, 1207) != nullptr) return std::nullopt;
        // Added for every Font DICT, with or without subroutines, so that positions in locals_
        // match the numbers FDSelect gives.
        cff.locals_.emplace_back();
        if (!read_private(table, *dict, cff.locals_.back())) return std::nullopt;
    }
    // FDSelect of format 0 (a Font DICT a glyph) or 3 (ranges, read by
    // search: they must start at glyph 0, rise and end past the last glyph),
    // naming Font DICTs that exist.
    const std::optional<std::uint32_t> format = read_unsigned(table, *fd_select_at, 1);
    if (!format) return std::nullopt;
    if (*format == 0) {
        const std::optional<std::string_view> select = read_span(table, *fd_select_at + 1, charstrings->count());
        if (!select) return std::nullopt;
        for (const char fd : *select)
            if (static_cast<std::uint8_t>(fd) >= fd_array->count()) return std::nullopt;
        cff.fd_select_ = *select;
        return cff;
    }
    const std::optional<std::uint16_t> ranges = read_u16(table, *fd_select_at + 1);
    if (*format != 3 || !ranges || *ranges == 0) return std::nullopt;
    // The view starts past the format and the range count, so range r is at r * 3: two bytes of
    // first glyph, one of Font DICT. The 2 bytes more are the closing glyph number.
    const std::optional<std::string_view> select = read_span(table, *fd_select_at + 3, std::size_t{*ranges} * 3 + 2);
    if (!select) return std::nullopt;
    std::uint32_t previous = 0;
    // Runs one past the ranges to take in the closing glyph number, which must rise like the
    // others but has no Font DICT byte.
    for (std::size_t r = 0; r <= *ranges; ++r) {
        const std::uint32_t first = *read_u16(*select, r * 3);
        if ((r == 0 && first != 0) || (r > 0 && first <= previous)) return std::nullopt;
        if (r < *ranges && static_cast<std::uint8_t>((*select)[r * 3 + 2]) >= fd_array->count()) return std::nullopt;
        previous = first;
    }
    if (previous < charstrings->count()) return std::nullopt;
    cff.fd_select_ = *select;
    cff.fd_format_ = 3;
    return cff;
}

// None means that the glyph or its Font DICT does not exist, a null pointer that the Font DICT has
// no local subroutines. Any other pointer is into locals_, so this table must outlive its use.
std::optional<const CffSubrs*> CffTable::local_subrs(std::uint32_t glyph) const {
    std::size_t fd = 0;
    if (glyph >= glyphs()) return std::nullopt;
    if (!fd_select_.empty() && fd_format_ == 0) {
        fd = static_cast<std::uint8_t>(fd_select_[glyph]);
    } else if (!fd_select_.empty()) {
        // The last range whose first glyph is not past this one.
        std::size_t low = 0;
        // The closing number leaves 2 bytes over: 11 bytes are 3 ranges.
        std::size_t high = (fd_select_.size() - 2) / 3;  // ranges
        // Range low starts at or before the glyph and high after it; the closing number, past the
        // last glyph, makes that true at the start. With starts 0, 100, 300 and end 500, glyph 150
        // moves low to 1, then high to 2, and the Font DICT is byte 5.
        while (high - low > 1) {
            const std::size_t mid = (low + high) / 2;
            if (*read_u16(fd_select_, mid * 3) <= glyph) low = mid; else high = mid;
        }
        fd = static_cast<std::uint8_t>(fd_select_[low * 3 + 2]);
    }
    if (fd >= locals_.size()) return std::nullopt;
    const std::optional<CffSubrs>& subrs = locals_[fd];
    return subrs ? &*subrs : nullptr;
}

}  // namespace moonleaf
