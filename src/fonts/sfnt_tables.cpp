/*
 * Finds a face's table directory and checks every record of it before the face is handed out, so
 * that lookups can slice the file without checks of their own. The face holds only views: the
 * file's bytes must stay mapped while it or a table from it is in use.
 */
#include "fonts/sfnt_tables.h"

#include "fonts/font_bytes.h"

namespace moonleaf {

std::optional<SfntTables> SfntTables::of_face(std::string_view file, std::uint32_t index) {
    std::uint32_t at = 0;
    if (file.substr(0, 4) == "ttcf") {
        const std::optional<std::uint32_t> faces = read_u32(file, 8);
        if (!faces || index >= *faces) return std::nullopt;
        // Face offsets follow a 12-byte header, four bytes each: index 2 is read at 20.
        const std::optional<std::uint32_t> offset = read_u32(file, 12 + std::size_t{index} * 4);
        if (!offset) return std::nullopt;
        at = *offset;
    } else if (index != 0) {
        return std::nullopt;
    }
    const std::optional<std::uint32_t> version = read_u32(file, at);
    const std::optional<std::uint16_t> tables = read_u16(file, std::size_t{at} + 4);
    if (!version || !tables) return std::nullopt;
    if (*version != 0x00010000 && *version != 0x4F54544F && *version != 0x74727565) return std::nullopt;  // OTTO, true
    const std::optional<std::string_view> records = read_span(file, std::size_t{at} + 12, std::size_t{*tables} * 16);
    if (!records) return std::nullopt;
    for (std::size_t t = 0; t < *tables; ++t) {
        // Table offsets count from the start of the file, not of the face, in a collection too.
        const std::uint32_t offset = *read_u32(*records, t * 16 + 8);
        const std::uint32_t length = *read_u32(*records, t * 16 + 12);
        if (!read_span(file, offset, length)) return std::nullopt;
    }
    SfntTables face;
    face.file_ = file;
    face.records_ = *records;
    face.cff_ = *version == 0x4F54544F;
    return face;
}

std::optional<std::string_view> SfntTables::table(std::string_view tag) const {
    for (std::size_t at = 0; at + 16 <= records_.size(); at += 16) {
        if (records_.substr(at, 4) != tag) continue;
        const std::uint32_t length = *read_u32(records_, at + 12);
        if (length == 0) continue;
        // substr throws for an offset past the file's end, which of_face has ruled out.
        return file_.substr(*read_u32(records_, at + 8), length);
    }
    return std::nullopt;
}

}  // namespace moonleaf
