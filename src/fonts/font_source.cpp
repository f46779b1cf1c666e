// The font is read from the cache, else straight from the file where it is
// an OpenType face with CFF outlines (CffFace), else through FreeType. A
// face is opened through FreeType at most once for the run, and only when
// something is asked for that neither of the others gives; each
// character's outline or raster is loaded when a device first asks for it.
#include "fonts/font_source.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include <sys/mman.h>
#include <sys/stat.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "base/decimal.h"
#include "fonts/cached_glyphs.h"
#include "fonts/cff_face.h"
#include "fonts/face_choice.h"
#include "fonts/font_name.h"
#include "fonts/sfnt_names.h"
#include "glyphs/glyph_table.h"

namespace moonleaf {

namespace {

bool holds_chinese(FT_Face face) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g)
        if (FT_Get_Char_Index(face, glyph_table[g].character) == 0) return false;
    return true;
}

std::string family_of(FT_Face face) { return face->family_name != nullptr ? face->family_name : ""; }

// Which face of a file: by index, by family name, or (none named) the
// face of the pages' script in a collection.
struct FaceChoice {
    std::string file;
    std::string face;  // empty: none named
    ChineseScript script = ChineseScript::simplified;
};

// FreeType reads the file through the run's open stream.
unsigned long read_stream(FT_Stream stream, unsigned long offset, unsigned char* buffer, unsigned long count) {
    auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0) return count == 0 ? 1 : 0;  // a seek reports 0 for success
    return count == 0 ? 0 : static_cast<unsigned long>(std::fread(buffer, 1, count, file));
}

}  // namespace

struct FontSource::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::FILE* file = nullptr;
    FT_StreamRec stream{};
    long index = 0;          // of the face chosen, in its collection
    bool face_tried = false;  // whether FreeType was asked for it
    int pixel_size = 0;      // the size last set on the face
    // The face read without FreeType, where it can be, opened when first needed.
    std::optional<CffFace> direct;
    bool direct_tried = false;
    int units_per_em = 0;  // of the face chosen, whichever reads it

    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
        if (stream.base != nullptr) ::munmap(stream.base, stream.size);
        if (file != nullptr) std::fclose(file);
    }
    Face() = default;
    Face(const Face&) = delete;
    Face& operator=(const Face&) = delete;

    // Font units to 1/1000 em.
    int thousandths(double units) const { return static_cast<int>(std::lround(units * 1000.0 / units_per_em)); }

    // The file mapped into memory, where FreeType and the readers of its
    // tables touch only the pages they need; read piece by piece where it
    // cannot be mapped.
    void use_file(std::FILE* opened, std::uint64_t size) {
        file = opened;
        stream.size = static_cast<unsigned long>(size);
        void* mapped = stream.size > 0 ? ::mmap(nullptr, stream.size, PROT_READ, MAP_PRIVATE, ::fileno(file), 0) : MAP_FAILED;
        if (mapped != MAP_FAILED) {
            stream.base = static_cast<unsigned char*>(mapped);
            return;
        }
        stream.descriptor.pointer = file;
        stream.read = read_stream;
    }
    // The bytes of the file as mapped; none where it could not be.
    std::string_view mapped() const {
        return stream.base != nullptr ? std::string_view(reinterpret_cast<const char*>(stream.base), stream.size)
                                      : std::string_view();
    }
    // The face at the index, or with index -1 only the number of faces;
    // null when FreeType cannot read it.
    FT_Face open_face(long at) {
        if (library == nullptr && FT_Init_FreeType(&library) != 0) return nullptr;
        FT_Open_Args args{};
        args.flags = FT_OPEN_STREAM;
        args.stream = &stream;
        FT_Face opened = nullptr;
        return FT_Open_Face(library, &args, at, &opened) == 0 ? opened : nullptr;
    }
    // The face chosen as read without FreeType; null where it cannot be.
    const CffFace* direct_face() {
        if (!direct_tried) {
            direct_tried = true;
            direct = CffFace::open(mapped(), static_cast<std::uint32_t>(index));
            if (direct && units_per_em == 0) units_per_em = direct->units_per_em();
        }
        return direct ? &*direct : nullptr;
    }
    // The face chosen, opened when first needed; null when FreeType cannot
    // read it or it has no scalable outlines.
    FT_Face chosen_face() {
        if (!face_tried) {
            face_tried = true;
            face = open_face(index);
            if (face != nullptr && (face->units_per_EM == 0 || !FT_IS_SCALABLE(face))) {
                FT_Done_Face(face);
                face = nullptr;
            }
            if (face != nullptr) units_per_em = face->units_per_EM;
        }
        return face;
    }
};

namespace {

// The number of faces the file holds, from its header, else from FreeType;
// 0 when neither can read it.
long face_count(FontSource::Face& font) {
    if (const std::uint32_t faces = sfnt_face_count(font.mapped()); faces > 0) return faces;
    FT_Face probe = font.open_face(-1);
    if (probe == nullptr) return 0;
    const long faces = probe->num_faces;
    FT_Done_Face(probe);
    return faces;
}

// The face index the choice names in the file, or -1 with the error set.
long face_index(FontSource::Face& font, const FaceChoice& choice, std::string& error) {
    const long faces = face_count(font);
    if (faces <= 0) {
        error = "cannot read font " + choice.file;
        return -1;
    }
    // A face number has at most four digits; a longer run of them names a family.
    if (choice.face.size() <= 4 && all_digits(choice.face)) {
        const long index = std::stol(choice.face);
        if (index < faces) return index;
        error = "font " + choice.file + " has no face " + choice.face;
        return -1;
    }
    if (faces == 1 && choice.face.empty()) return 0;
    std::vector<std::string> families = sfnt_families(font.mapped());
    if (static_cast<long>(families.size()) != faces) {
        families.assign(static_cast<std::size_t>(faces), "");
        for (long index = 0; index < faces; ++index) {
            FT_Face face = font.open_face(index);
            if (face == nullptr) continue;
            families[static_cast<std::size_t>(index)] = family_of(face);
            FT_Done_Face(face);
        }
    }
    if (choice.face.empty()) return static_cast<long>(face_of_script(families, choice.script));
    for (long index = 0; index < faces; ++index)
        if (families[static_cast<std::size_t>(index)] == choice.face) return index;
    error = "font " + choice.file + " has no face " + choice.face;
    return -1;
}

// The font file's identity, for its cache and its size; none where the
// system cannot say.
std::optional<FontFileIdentity> identity_of(std::FILE* file) {
    struct stat status {};
    if (::fstat(::fileno(file), &status) != 0 || status.st_size < 0) return std::nullopt;
    return FontFileIdentity{static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
                            static_cast<std::uint64_t>(status.st_size), static_cast<std::int64_t>(status.st_mtim.tv_sec),
                            static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

// A name that names no file that can be opened may be FILE:FACE. The file
// is opened for the run, or the choice has none.
FaceChoice choice_of(std::string_view name, const FontFileOpener& open_file, std::FILE*& file) {
    const std::string whole(name);
    file = open_file(whole);
    if (file != nullptr) return {whole, ""};
    std::optional<NamedFace> named = named_face(name);
    if (!named) return {whole, ""};
    FaceChoice choice{std::move(named->file), std::move(named->face)};
    file = open_file(choice.file);
    return choice;
}

// Gathers an outline in 1/1000 em, quadratic pieces raised to cubic ones.
struct OutlineGathering {
    double to_thousandths;
    CharacterOutline* outline;
    double last_x = 0;
    double last_y = 0;

    OutlinePoint point(const FT_Vector* v) const {
        if (to_thousandths == 1.0) return {static_cast<int>(v->x), static_cast<int>(v->y)};  // most CJK fonts
        return {static_cast<int>(std::lround(static_cast<double>(v->x) * to_thousandths)),
                static_cast<int>(std::lround(static_cast<double>(v->y) * to_thousandths))};
    }
    void add(OutlineStep::Kind kind, std::initializer_list<OutlinePoint> points, const FT_Vector* end) {
        OutlineStep step{kind, {}};
        std::size_t i = 0;
        for (const OutlinePoint& p : points) step.points[i++] = p;
        outline->steps.push_back(step);
        last_x = static_cast<double>(end->x);
        last_y = static_cast<double>(end->y);
    }
};

OutlineGathering& gathering(void* user) { return *static_cast<OutlineGathering*>(user); }

int move_step(const FT_Vector* to, void* user) {
    OutlineGathering& g = gathering(user);
    g.add(OutlineStep::Kind::move, {g.point(to)}, to);
    return 0;
}

int line_step(const FT_Vector* to, void* user) {
    OutlineGathering& g = gathering(user);
    g.add(OutlineStep::Kind::line, {g.point(to)}, to);
    return 0;
}

// The cubic through the same points: each control point two thirds of the
// way from an end to the quadratic's control point.
int conic_step(const FT_Vector* control, const FT_Vector* to, void* user) {
    OutlineGathering& g = gathering(user);
    const auto third = [](double from, double c) { return from + 2.0 * (c - from) / 3.0; };
    const FT_Vector c1{static_cast<FT_Pos>(std::lround(third(g.last_x, static_cast<double>(control->x)))),
                       static_cast<FT_Pos>(std::lround(third(g.last_y, static_cast<double>(control->y))))};
    const FT_Vector c2{static_cast<FT_Pos>(std::lround(third(static_cast<double>(to->x), static_cast<double>(control->x)))),
                       static_cast<FT_Pos>(std::lround(third(static_cast<double>(to->y), static_cast<double>(control->y))))};
    g.add(OutlineStep::Kind::curve, {g.point(&c1), g.point(&c2), g.point(to)}, to);
    return 0;
}

int cubic_step(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    OutlineGathering& g = gathering(user);
    g.add(OutlineStep::Kind::curve, {g.point(c1), g.point(c2), g.point(to)}, to);
    return 0;
}

}  // namespace

namespace {

// An outline in font units as FreeType lays it out, in 1/1000 em with the
// box of its ink; no steps where it does not decompose.
CharacterOutline gathered_outline(const FT_Outline& points, int advance, double to_thousandths) {
    CharacterOutline result;
    result.advance = advance;
    OutlineGathering g{to_thousandths, &result};
    const FT_Outline_Funcs steps{move_step, line_step, conic_step, cubic_step, 0, 0};
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&points), &steps, &g) != 0) result.steps.clear();
    if (result.steps.empty()) return result;
    int* box = result.box;
    box[0] = box[1] = 1 << 20;
    box[2] = box[3] = -(1 << 20);
    for (const OutlineStep& step : result.steps) {
        const int count = step.kind == OutlineStep::Kind::curve ? 3 : 1;
        for (int i = 0; i < count; ++i) {
            box[0] = std::min(box[0], step.points[i].x);
            box[1] = std::min(box[1], step.points[i].y);
            box[2] = std::max(box[2], step.points[i].x);
            box[3] = std::max(box[3], step.points[i].y);
        }
    }
    return result;
}

CharacterOutline read_outline(FontSource::Face& font, FT_Face face, char32_t character) {
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return {};
    const int advance = font.thousandths(static_cast<double>(face->glyph->metrics.horiAdvance));
    if (face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return CharacterOutline{advance, {0, 0, 0, 0}, {}};
    return gathered_outline(face->glyph->outline, advance, 1000.0 / face->units_per_EM);
}

// The outline read without FreeType; none where that reader leaves the
// glyph to FreeType.
std::optional<CharacterOutline> read_direct_outline(const FontSource::Face& font, const CffFace& face, char32_t character) {
    const std::optional<std::uint32_t> glyph = face.glyph(character);
    GlyphPoints points;
    if (!glyph || !face.outline(*glyph, points)) return std::nullopt;
    std::vector<FT_Vector> vectors;
    std::vector<char> tags;
    vectors.reserve(points.points.size());
    tags.reserve(points.points.size());
    for (const GlyphPoints::Point& p : points.points) {
        vectors.push_back({p.x, p.y});
        tags.push_back(p.on ? FT_CURVE_TAG_ON : FT_CURVE_TAG_CUBIC);
    }
    std::vector<short> contours(points.contour_ends.begin(), points.contour_ends.end());
    FT_Outline outline{};
    outline.n_points = static_cast<short>(vectors.size());
    outline.n_contours = static_cast<short>(contours.size());
    outline.points = vectors.data();
    outline.tags = tags.data();
    outline.contours = contours.data();
    const int advance = font.thousandths(face.advance(*glyph));
    return gathered_outline(outline, advance, 1000.0 / font.units_per_em);
}

// Whether the face drawn without FreeType holds every character of the
// built-in glyph set; none where its map cannot say.
std::optional<bool> direct_holds_chinese(const CffFace& face) {
    for (std::size_t g = 1; g < glyph_table.size(); ++g) {
        const std::optional<std::uint32_t> glyph = face.glyph(glyph_table[g].character);
        if (!glyph) return std::nullopt;
        if (*glyph == 0) return false;
    }
    return true;
}

CharacterRaster read_raster(FontSource::Face& font, FT_Face face, char32_t character, int pixels_per_em) {
    CharacterRaster result;
    if (font.pixel_size != pixels_per_em) {
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels_per_em)) != 0) return result;
        font.pixel_size = pixels_per_em;
    }
    const FT_UInt index = FT_Get_Char_Index(face, character);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP) != 0) return result;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return result;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& b = slot->bitmap;
    result.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    if (b.pixel_mode != FT_PIXEL_MODE_MONO || b.width == 0 || b.rows == 0) return result;
    result.width = static_cast<int>(b.width);
    result.height = static_cast<int>(b.rows);
    result.left = slot->bitmap_left;
    result.top = slot->bitmap_top;
    const auto row_bytes = static_cast<std::size_t>(result.row_bytes());
    result.bits.resize(row_bytes * b.rows);
    for (unsigned r = 0; r < b.rows; ++r) {
        const unsigned char* line = b.buffer + static_cast<long>(r) * b.pitch;
        std::memcpy(result.bits.data() + r * row_bytes, line, row_bytes);
    }
    // A blank (FreeType renders one as a single empty dot) prints nothing.
    if (std::all_of(result.bits.begin(), result.bits.end(), [](std::uint8_t b) { return b == 0; })) {
        result.width = result.height = 0;
        result.bits.clear();
    }
    return result;
}

}  // namespace

FontSource::FontSource(std::unique_ptr<Face> face, CachedGlyphs glyphs, std::optional<FontCache> cache)
    : face_(std::move(face)), glyphs_(std::make_unique<CachedGlyphs>(std::move(glyphs))), cache_(std::move(cache)) {}

FontSource::~FontSource() = default;

bool FontSource::keep_cache() {
    if (!cache_ || !glyphs_->changed()) return true;
    const bool kept = cache_->write(glyphs_->face().file, glyphs_->face().index, glyphs_->bytes());
    glyphs_->mark_kept();  // tried once: the next run reads the font again
    return kept;
}

FontOrError FontSource::open(std::string_view name, const FontFileOpener& open_file, std::optional<FontCache> cache,
                             ChineseScript script) {
    auto face = std::make_unique<Face>();
    std::FILE* file = nullptr;
    FaceChoice choice = choice_of(name, open_file, file);
    choice.script = script;
    if (file == nullptr) return "cannot read font " + std::string(name);
    const std::optional<FontFileIdentity> identity = identity_of(file);
    face->use_file(file, identity ? identity->size : 0);
    if (!identity) cache.reset();
    std::string error;
    const long index = face_index(*face, choice, error);
    if (index < 0) return error;
    face->index = index;
    const auto cached_index = static_cast<std::uint32_t>(index);
    // A cache is written only of a face that opened as below.
    if (cache) {
        if (std::optional<std::string> bytes = cache->read(*identity, cached_index)) {
            if (std::optional<CachedGlyphs> glyphs = CachedGlyphs::from_bytes(std::move(*bytes), *identity, cached_index))
                return std::unique_ptr<FontSource>(new FontSource(std::move(face), std::move(*glyphs), std::move(cache)));
        }
    }
    if (const CffFace* direct = face->direct_face()) {
        if (const std::optional<bool> holds = direct_holds_chinese(*direct)) {
            if (!*holds) return "font " + std::string(name) + " has no Chinese characters";
            CachedFace about{identity.value_or(FontFileIdentity{}), cached_index, direct->family(),
                             -face->thousandths(direct->typo_descender())};
            return std::unique_ptr<FontSource>(new FontSource(std::move(face), CachedGlyphs(std::move(about)), std::move(cache)));
        }
    }
    FT_Face opened = face->chosen_face();
    if (opened == nullptr) return "cannot read font " + std::string(name);
    if (!holds_chinese(opened)) return "font " + std::string(name) + " has no Chinese characters";
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(opened, FT_SFNT_OS2));
    const int descender = os2 != nullptr && os2->version != 0xFFFF ? os2->sTypoDescender : opened->descender;
    CachedFace about{identity.value_or(FontFileIdentity{}), cached_index, family_of(opened), -face->thousandths(descender)};
    return std::unique_ptr<FontSource>(new FontSource(std::move(face), CachedGlyphs(std::move(about)), std::move(cache)));
}

const std::string& FontSource::family() const { return glyphs_->face().family; }

int FontSource::descent() const { return glyphs_->face().descent; }

int FontSource::advance(char32_t character) const {
    Advance& last = advances_[character % advances_.size()];
    if (last.character == character && last.advance >= 0) return last.advance;
    if (const std::optional<int> cached = glyphs_->advance(character)) {
        last = {character, *cached};
        return *cached;
    }
    if (const CffFace* direct = face_->direct_face()) {
        if (const std::optional<std::uint32_t> glyph = direct->glyph(character)) {
            const int advance = face_->thousandths(direct->advance(*glyph));
            glyphs_->keep_advance(character, advance);
            last = {character, advance};
            return advance;
        }
    }
    FT_Face face = face_->chosen_face();
    FT_Fixed units = 0;
    if (face == nullptr || FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &units) != 0)
        return 0;
    const int advance = face_->thousandths(static_cast<double>(units));
    glyphs_->keep_advance(character, advance);
    last = {character, advance};
    return advance;
}

CharacterOutline FontSource::outline(char32_t character) const {
    if (std::optional<CharacterOutline> cached = glyphs_->outline(character)) return std::move(*cached);
    std::optional<CharacterOutline> direct;
    if (const CffFace* reader = face_->direct_face()) direct = read_direct_outline(*face_, *reader, character);
    FT_Face face = direct ? nullptr : face_->chosen_face();
    if (!direct && face == nullptr) return {};
    CharacterOutline outline = direct ? std::move(*direct) : read_outline(*face_, face, character);
    glyphs_->keep_outline(character, outline);
    return outline;
}

CharacterRaster FontSource::raster(char32_t character, int pixels_per_em) const {
    if (pixels_per_em <= 0) return {};
    if (std::optional<CharacterRaster> cached = glyphs_->raster(character, pixels_per_em)) return std::move(*cached);
    FT_Face face = face_->chosen_face();
    if (face == nullptr) return {};
    CharacterRaster raster = read_raster(*face_, face, character, pixels_per_em);
    glyphs_->keep_raster(character, pixels_per_em, raster);
    return raster;
}

}  // namespace moonleaf
