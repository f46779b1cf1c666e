// The file: a header of 64 bytes (the magic "MLFC", the format, the font
// file's identity, the face's index, descent and the length of its family
// name, the number of entries), the family name, a table of 16 bytes an
// entry sorted by key (the key, the entry's offset in the data and its
// length), the data, and the checksum of all before it (8 bytes). Numbers
// are little-endian. A key is the kind of the entry, the raster size and
// the character.
//
// Every number read has its bounds, wide enough for any face FreeType
// opens, narrow enough that no sum or product a device makes of them can
// overflow: a file that passes the checksum may still have been written by
// a faulty or another program.
#include "fonts/cached_glyphs.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/checksum.h"

namespace moonleaf {
namespace {

constexpr std::string_view magic = "MLFC";
constexpr std::uint32_t format = 2;
constexpr std::size_t header_size = 64;
constexpr std::size_t table_row = 16;
constexpr std::size_t checksum_size = 8;
constexpr std::size_t longest_family = 1024;
// The face's descent, in thousandths of the em: ten ems.
constexpr int largest_descent = 10'000;
// An outline's points, box and advance, in thousandths of the em: a
// thousand ems from the origin.
constexpr int largest_outline_coordinate = 1 << 20;
constexpr int largest_raster_side = 4096;
// A raster's offsets from the origin and its advance, in dots: beyond any
// page (5.5 m at 300 dpi).
constexpr int largest_raster_offset = 1 << 16;
constexpr int largest_pixels_per_em = 1 << 24;
constexpr char32_t last_character = 0x10FFFF;
// Old entries are dropped beyond this, so that a cache grows no larger than
// what a few years of varied runs draw.
constexpr std::size_t largest_data = 16u << 20;

enum class Kind : std::uint64_t { advance = 1, outline = 2, raster = 3 };

std::uint64_t key_of(Kind kind, char32_t character, int size = 0) {
    return static_cast<std::uint64_t>(kind) << 56 | static_cast<std::uint64_t>(size) << 32 | character;
}

// Whether a key is one key_of makes: a kind, a size only for a raster (and
// one of the sizes a raster is kept at), a character of Unicode.
bool valid_key(std::uint64_t key) {
    const std::uint64_t kind = key >> 56;
    const std::uint64_t size = key >> 32 & 0xFFFFFF;
    const std::uint64_t character = key & 0xFFFFFFFF;
    if (character > last_character) return false;
    if (kind == static_cast<std::uint64_t>(Kind::raster)) return size > 0 && size < largest_pixels_per_em;
    return (kind == static_cast<std::uint64_t>(Kind::advance) || kind == static_cast<std::uint64_t>(Kind::outline)) &&
           size == 0;
}

bool within(int value, int largest) { return value >= -largest && value <= largest; }

bool raster_in_bounds(const CharacterRaster& raster) {
    return raster.width >= 0 && raster.height >= 0 && raster.width <= largest_raster_side &&
           raster.height <= largest_raster_side && within(raster.left, largest_raster_offset) &&
           within(raster.top, largest_raster_offset) && within(raster.advance, largest_raster_offset);
}

// An outline's numbers within their bounds, and its path begun by a move,
// as a page's path must be.
bool outline_in_bounds(const CharacterOutline& outline) {
    if (!within(outline.advance, largest_outline_coordinate)) return false;
    for (const int side : outline.box)
        if (!within(side, largest_outline_coordinate)) return false;
    if (!outline.steps.empty() && outline.steps.front().kind != OutlineStep::Kind::move) return false;
    for (const OutlineStep& step : outline.steps)
        for (const OutlinePoint& point : step.points)
            if (!within(point.x, largest_outline_coordinate) || !within(point.y, largest_outline_coordinate))
                return false;
    return true;
}

// Little-endian numbers appended and read back.
struct Writer {
    std::string bytes;
    template <typename T>
    void number(T value) {
        auto v = static_cast<std::uint64_t>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i, v >>= 8) bytes.push_back(static_cast<char>(v & 0xFF));
    }
};

struct Reader {
    std::string_view bytes;
    bool failed = false;
    template <typename T>
    T number() {
        if (bytes.size() < sizeof(T)) {
            failed = true;
            return T{};
        }
        std::uint64_t v = 0;
        for (std::size_t i = sizeof(T); i-- > 0;) v = v << 8 | static_cast<std::uint8_t>(bytes[i]);
        bytes.remove_prefix(sizeof(T));
        return static_cast<T>(v);
    }
    std::string_view take(std::size_t count) {
        if (bytes.size() < count) {
            failed = true;
            return {};
        }
        const std::string_view taken = bytes.substr(0, count);
        bytes.remove_prefix(count);
        return taken;
    }
    bool whole() const { return !failed && bytes.empty(); }
};

int point_count(OutlineStep::Kind kind) { return kind == OutlineStep::Kind::curve ? 3 : 1; }

}  // namespace

std::optional<CachedGlyphs> CachedGlyphs::from_bytes(std::string bytes, const FontFileIdentity& file,
                                                     std::uint32_t index) {
    // A file cut short, with a bit changed or of another kind is refused
    // whole; from here on the checksum is no part of the bytes.
    if (bytes.size() < header_size + checksum_size) return std::nullopt;
    Reader trailer{std::string_view(bytes).substr(bytes.size() - checksum_size)};
    if (trailer.number<std::uint64_t>() != checksum_of(std::string_view(bytes).substr(0, bytes.size() - checksum_size)))
        return std::nullopt;
    bytes.resize(bytes.size() - checksum_size);
    Reader header{bytes};
    if (header.take(magic.size()) != magic || header.number<std::uint32_t>() != format) return std::nullopt;
    FontFileIdentity stored;
    stored.device = header.number<std::uint64_t>();
    stored.inode = header.number<std::uint64_t>();
    stored.size = header.number<std::uint64_t>();
    stored.modified_seconds = header.number<std::int64_t>();
    stored.modified_nanoseconds = header.number<std::int64_t>();
    const auto face_index = header.number<std::uint32_t>();
    const auto descent = header.number<std::int32_t>();
    const auto family_length = header.number<std::uint32_t>();
    const auto entries = header.number<std::uint32_t>();
    if (header.failed || stored != file || face_index != index || family_length > longest_family ||
        !within(descent, largest_descent))
        return std::nullopt;
    const std::string_view family = header.take(family_length);
    const std::size_t table_at = header_size + family_length;
    if (header.failed || (bytes.size() - table_at) / table_row < entries) return std::nullopt;
    const std::size_t data_at = table_at + std::size_t{entries} * table_row;
    const std::size_t data_size = bytes.size() - data_at;
    Reader table{std::string_view(bytes).substr(table_at, std::size_t{entries} * table_row)};
    std::vector<std::uint64_t> keys;
    keys.reserve(entries);
    for (std::uint32_t e = 0; e < entries; ++e) {
        const auto key = table.number<std::uint64_t>();
        const auto offset = table.number<std::uint32_t>();
        const auto length = table.number<std::uint32_t>();
        if ((e > 0 && key <= keys.back()) || !valid_key(key) || offset > data_size || length > data_size - offset)
            return std::nullopt;
        keys.push_back(key);
    }
    CachedGlyphs cache({file, index, std::string(family), descent});
    cache.file_ = std::move(bytes);
    cache.index_at_ = table_at;
    cache.keys_ = std::move(keys);
    cache.data_at_ = data_at;
    return cache;
}

std::optional<std::string_view> CachedGlyphs::entry(std::uint64_t key) const {
    if (!added_.empty())
        if (const auto added = added_.find(key); added != added_.end()) return added->second;
    const auto found = std::lower_bound(keys_.begin(), keys_.end(), key);
    if (found == keys_.end() || *found != key) return std::nullopt;
    const std::size_t row_at = index_at_ + static_cast<std::size_t>(found - keys_.begin()) * table_row;
    Reader row{std::string_view(file_).substr(row_at + 8, 8)};  // past the key
    const auto offset = row.number<std::uint32_t>();
    const auto length = row.number<std::uint32_t>();
    return std::string_view(file_).substr(data_at_ + offset, length);
}

void CachedGlyphs::keep(std::uint64_t key, std::string data) {
    added_[key] = std::move(data);
    ++unkept_;
}

std::optional<int> CachedGlyphs::advance(char32_t character) const {
    const auto data = entry(key_of(Kind::advance, character));
    if (!data) return std::nullopt;
    Reader r{*data};
    const auto advance = r.number<std::int32_t>();
    if (!r.whole() || !within(advance, largest_outline_coordinate)) return std::nullopt;
    return advance;
}

void CachedGlyphs::keep_advance(char32_t character, int advance) {
    if (character > last_character || !within(advance, largest_outline_coordinate)) return;
    Writer w;
    w.number<std::int32_t>(advance);
    keep(key_of(Kind::advance, character), std::move(w.bytes));
}

std::optional<CharacterOutline> CachedGlyphs::outline(char32_t character) const {
    const auto data = entry(key_of(Kind::outline, character));
    if (!data) return std::nullopt;
    Reader r{*data};
    CharacterOutline outline;
    outline.advance = r.number<std::int32_t>();
    for (int& side : outline.box) side = r.number<std::int32_t>();
    const auto steps = r.number<std::uint32_t>();
    // Every step takes at least 9 bytes: no count beyond what the data holds.
    if (r.failed || steps > r.bytes.size() / 9) return std::nullopt;
    outline.steps.reserve(steps);
    for (std::uint32_t s = 0; s < steps; ++s) {
        const auto kind = r.number<std::uint8_t>();
        if (kind > static_cast<std::uint8_t>(OutlineStep::Kind::curve)) return std::nullopt;
        OutlineStep step{static_cast<OutlineStep::Kind>(kind), {}};
        for (int p = 0; p < point_count(step.kind); ++p) {
            step.points[p].x = r.number<std::int32_t>();
            step.points[p].y = r.number<std::int32_t>();
        }
        outline.steps.push_back(step);
    }
    if (!r.whole() || !outline_in_bounds(outline)) return std::nullopt;
    return outline;
}

void CachedGlyphs::keep_outline(char32_t character, const CharacterOutline& outline) {
    // Only outlines a reader takes back.
    if (character > last_character || !outline_in_bounds(outline)) return;
    Writer w;
    w.number<std::int32_t>(outline.advance);
    for (const int side : outline.box) w.number<std::int32_t>(side);
    w.number<std::uint32_t>(static_cast<std::uint32_t>(outline.steps.size()));
    for (const OutlineStep& step : outline.steps) {
        w.number<std::uint8_t>(static_cast<std::uint8_t>(step.kind));
        for (int p = 0; p < point_count(step.kind); ++p) {
            w.number<std::int32_t>(step.points[p].x);
            w.number<std::int32_t>(step.points[p].y);
        }
    }
    keep(key_of(Kind::outline, character), std::move(w.bytes));
}

std::optional<CharacterRaster> CachedGlyphs::raster(char32_t character, int pixels_per_em) const {
    if (pixels_per_em <= 0 || pixels_per_em >= largest_pixels_per_em) return std::nullopt;
    const auto data = entry(key_of(Kind::raster, character, pixels_per_em));
    if (!data) return std::nullopt;
    Reader r{*data};
    CharacterRaster raster;
    raster.width = r.number<std::int32_t>();
    raster.height = r.number<std::int32_t>();
    raster.left = r.number<std::int32_t>();
    raster.top = r.number<std::int32_t>();
    raster.advance = r.number<std::int32_t>();
    if (r.failed || !raster_in_bounds(raster)) return std::nullopt;
    const std::string_view bits = r.take(static_cast<std::size_t>(raster.row_bytes() * raster.height));
    if (!r.whole()) return std::nullopt;
    raster.bits.assign(bits.begin(), bits.end());
    return raster;
}

void CachedGlyphs::keep_raster(char32_t character, int pixels_per_em, const CharacterRaster& raster) {
    // Only the sizes a key holds, and rasters a reader takes back.
    if (character > last_character || pixels_per_em <= 0 || pixels_per_em >= largest_pixels_per_em ||
        !raster_in_bounds(raster) ||
        raster.bits.size() != static_cast<std::size_t>(raster.row_bytes()) * static_cast<std::size_t>(raster.height))
        return;
    Writer w;
    for (const int n : {raster.width, raster.height, raster.left, raster.top, raster.advance})
        w.number<std::int32_t>(n);
    w.bytes.append(raster.bits.begin(), raster.bits.end());
    keep(key_of(Kind::raster, character, pixels_per_em), std::move(w.bytes));
}

std::string CachedGlyphs::bytes() const {
    // The file's entries that this run did not replace, unless the cache
    // would grow too large: then only this run's.
    std::map<std::uint64_t, std::string_view> entries;
    for (const auto& [key, data] : added_) entries.emplace(key, data);
    std::size_t data_size = 0;
    for (const auto& [key, data] : added_) data_size += data.size();
    if (file_.size() - data_at_ + data_size <= largest_data) {
        Reader table{std::string_view(file_).substr(index_at_, keys_.size() * table_row)};
        for (std::size_t e = 0; e < keys_.size(); ++e) {
            const auto key = table.number<std::uint64_t>();
            const auto offset = table.number<std::uint32_t>();
            const auto length = table.number<std::uint32_t>();
            entries.emplace(key, std::string_view(file_).substr(data_at_ + offset, length));  // kept if not added
        }
    }
    const std::string_view family = std::string_view(face_.family).substr(0, longest_family);
    Writer w;
    w.bytes.append(magic);
    w.number<std::uint32_t>(format);
    w.number<std::uint64_t>(face_.file.device);
    w.number<std::uint64_t>(face_.file.inode);
    w.number<std::uint64_t>(face_.file.size);
    w.number<std::int64_t>(face_.file.modified_seconds);
    w.number<std::int64_t>(face_.file.modified_nanoseconds);
    w.number<std::uint32_t>(face_.index);
    w.number<std::int32_t>(face_.descent);
    w.number<std::uint32_t>(static_cast<std::uint32_t>(family.size()));
    w.number<std::uint32_t>(static_cast<std::uint32_t>(entries.size()));
    w.bytes.append(family);
    std::uint32_t offset = 0;
    for (const auto& [key, data] : entries) {
        w.number<std::uint64_t>(key);
        w.number<std::uint32_t>(offset);
        w.number<std::uint32_t>(static_cast<std::uint32_t>(data.size()));
        offset += static_cast<std::uint32_t>(data.size());
    }
    for (const auto& [key, data] : entries) w.bytes.append(data);
    w.number<std::uint64_t>(checksum_of(w.bytes));
    return std::move(w.bytes);
}

}  // namespace moonleaf
