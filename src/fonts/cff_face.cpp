#include "fonts/cff_face.h"

#include "fonts/font_bytes.h"
#include "fonts/sfnt_tables.h"

namespace moonleaf {
namespace {

// The length an OS/2 table of each version needs for all its fields.
std::size_t os2_length(std::uint16_t version) { return version >= 5 ? 100 : version >= 2 ? 96 : version >= 1 ? 86 : 78; }

// A name of the name table as FreeType picks it among the records of one
// name ID: the last Windows English Unicode one (else the first Windows
// Unicode one) unless a Macintosh name comes before a non-English one.
// None where FreeType would take a Macintosh or Unicode-platform name, or a
// record lies outside the table; an empty optional string where the face
// has no such name.
std::optional<std::optional<std::string>> name_of(std::string_view name, std::uint16_t id) {
    const std::optional<std::uint16_t> count = read_u16(name, 2);
    const std::optional<std::uint16_t> storage = read_u16(name, 4);
    if (!count || !storage) return std::nullopt;
    const std::size_t records_end = 6 + std::size_t{*count} * 12;
    if (records_end > name.size()) return std::nullopt;
    int found_win = -1;
    bool english = false;
    bool other = false;
    for (std::uint32_t n = 0; n < *count; ++n) {
        const std::size_t at = 6 + std::size_t{n} * 12;
        const std::uint16_t platform = *read_u16(name, at), encoding = *read_u16(name, at + 2);
        const std::uint16_t language = *read_u16(name, at + 4), name_id = *read_u16(name, at + 6);
        const std::uint16_t length = *read_u16(name, at + 8), offset = *read_u16(name, at + 10);
        if (name_id != id || length == 0) continue;
        const std::size_t start = std::size_t{*storage} + offset;
        if (start < records_end || start + length > name.size()) return std::nullopt;  // a record FreeType drops
        if (platform == 3) {
            const bool is_english = (language & 0x3FF) == 0x009;
            if ((found_win == -1 || is_english) && (encoding == 0 || encoding == 1 || encoding == 10)) {
                english = is_english;
                found_win = static_cast<int>(n);
            }
        } else if (platform <= 2) {
            other = true;
        }
    }
    if (found_win < 0) {
        if (other) return std::nullopt;
        return std::optional<std::string>();
    }
    if (other && !english) return std::nullopt;
    const std::size_t at = 6 + static_cast<std::size_t>(found_win) * 12;
    const std::size_t start = std::size_t{*storage} + *read_u16(name, at + 10);
    const std::uint16_t length = *read_u16(name, at + 8);
    std::string text;
    for (std::size_t k = 0; k + 1 < length; k += 2) {
        const std::uint16_t code = *read_u16(name, start + k);
        if (code == 0) break;
        text += code < 32 || code > 127 ? '?' : static_cast<char>(code);
    }
    return std::optional<std::string>(std::move(text));
}

}  // namespace

std::optional<CffFace> CffFace::open(std::string_view file, std::uint32_t index) {
    const std::optional<SfntTables> tables = SfntTables::of_face(file, index);
    if (!tables || !tables->cff_outlines()) return std::nullopt;
    const std::optional<std::string_view> head = tables->table("head"), maxp = tables->table("maxp");
    const std::optional<std::string_view> hhea = tables->table("hhea"), hmtx = tables->table("hmtx");
    const std::optional<std::string_view> os2 = tables->table("OS/2"), name = tables->table("name");
    const std::optional<std::string_view> cmap = tables->table("cmap"), cff = tables->table("CFF ");
    if (!head || !maxp || !hhea || !hmtx || !os2 || !name || !cmap || !cff || tables->table("CFF2")) return std::nullopt;
    if (head->size() < 54 || maxp->size() < 6 || hhea->size() < 36) return std::nullopt;
    const std::uint16_t units = *read_u16(*head, 18);
    const std::uint16_t os2_version = *read_u16(*os2, 0);
    if (units == 0 || os2_version == 0xFFFF || os2->size() < os2_length(os2_version)) return std::nullopt;
    std::optional<CffTable> outlines = CffTable::of(*cff);
    if (!outlines || outlines->glyphs() != *read_u16(*maxp, 4)) return std::nullopt;
    // A matrix of 1/1000 em in a face of another em would scale the outlines.
    if (outlines->thousandths_matrix() && units != 1000) return std::nullopt;
    const std::optional<CharacterMap> map = CharacterMap::of(*cmap, outlines->glyphs());
    if (!map) return std::nullopt;

    CffFace face(std::move(*outlines), *map);
    face.units_per_em_ = units;
    face.typo_descender_ = *read_s16(*os2, 70);
    face.hmtx_ = *hmtx;
    face.long_metrics_ = *read_u16(*hhea, 34);
    if (face.long_metrics_ == 0) return std::nullopt;
    // FreeType's order of family names: with the WWS bit of fsSelection the
    // typographic family, else the WWS family, then the typographic one;
    // then the plain family.
    const bool wws = (*read_u16(*os2, 62) & 256) != 0;
    const std::initializer_list<std::uint16_t> with_wws = {16, 1}, without = {21, 16, 1};
    for (const std::uint16_t id : wws ? with_wws : without) {
        const std::optional<std::optional<std::string>> family = name_of(*name, id);
        if (!family) return std::nullopt;
        if (*family) {
            face.family_ = std::move(**family);
            break;
        }
    }
    return face;
}

int CffFace::advance(std::uint32_t glyph) const {
    // Glyphs past the long metrics share the last one's advance.
    const std::size_t at = std::size_t{glyph < long_metrics_ ? glyph : long_metrics_ - 1} * 4;
    const std::optional<std::uint16_t> width = read_u16(hmtx_, at);
    if (glyph < long_metrics_ && at + 4 > hmtx_.size()) return 0;
    return width ? *width : 0;
}

bool CffFace::outline(std::uint32_t glyph, GlyphPoints& points) const {
    const std::optional<std::string_view> charstring = cff_.charstring(glyph);
    const std::optional<const CffSubrs*> local = cff_.local_subrs(glyph);
    if (!charstring || charstring->empty() || !local) return false;
    return type2_outline(*charstring, cff_.global_subrs(), *local, points);
}

}  // namespace moonleaf
