// Renders the 69 Chinese characters of the program's glyph set from an outline
// font into 24 x 24 one-bit bitmaps and writes the set as two generated
// headers: the characters with their GB 2312 and BIG-5 codes
// (src/glyphs/glyph_list.h, small, which every unit that names a glyph reads)
// and their bitmaps (src/glyphs/glyph_bitmap_list.h, large, which only the
// units that need them at compile time read), plus an enlarged PNG sheet for
// a visual check.
//
// Bitmap layout: 24 rows of 3 bytes, top row first; bit 7 of a row's first
// byte is the leftmost pixel; a 1 bit is ink.
//
// The output depends only on the font file, the arguments and the FreeType
// version, so a rerun with the same inputs reproduces both files byte for byte.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int cell = 24;
constexpr int row_bytes = 3;
constexpr int bitmap_bytes = cell * row_bytes;

struct GlyphEntry {
    char32_t character;        // the simplified form: drawn, and encoded in GB 2312
    std::uint16_t gb;          // GB 2312 in EUC form, lead byte in the high half
    std::uint16_t big5;        // BIG-5, lead byte in the high half
    char32_t traditional = 0;  // the form the BIG-5 code stands for, where it differs
};

// The glyph set, glyph numbers 1..69 in order: the one list the program's
// glyph table, its phrases and its tests are made from. The numbers appear in
// the PostScript output, so an entry never moves; a new one goes at the end.
constexpr std::array<GlyphEntry, 69> glyph_list{{
    {U'一', 0xD2BB, 0xA440}, {U'二', 0xB6FE, 0xA447}, {U'三', 0xC8FD, 0xA454}, {U'四', 0xCBC4, 0xA57C},
    {U'五', 0xCEE5, 0xA4AD}, {U'六', 0xC1F9, 0xA4BB}, {U'七', 0xC6DF, 0xA443}, {U'八', 0xB0CB, 0xA44B},
    {U'九', 0xBEC5, 0xA445}, {U'十', 0xCAAE, 0xA451}, {U'廿', 0xD8A5, 0xA4DC}, {U'月', 0xD4C2, 0xA4EB},
    {U'初', 0xB3F5, 0xAAEC}, {U'正', 0xD5FD, 0xA5BF}, {U'闰', 0xC8F2, 0xB67C, U'閏'}, {U'白', 0xB0D7, 0xA5D5},
    {U'处', 0xB4A6, 0xB342, U'處'}, {U'春', 0xB4BA, 0xAC4B}, {U'大', 0xB4F3, 0xA46A}, {U'冬', 0xB6AC, 0xA556},
    {U'分', 0xB7D6, 0xA4C0}, {U'谷', 0xB9C8, 0xBD5C, U'穀'}, {U'寒', 0xBAAE, 0xB448}, {U'降', 0xBDB5, 0xADB0},
    {U'惊', 0xBEAA, 0xC5E5, U'驚'}, {U'立', 0xC1A2, 0xA5DF}, {U'露', 0xC2B6, 0xC553}, {U'芒', 0xC3A2, 0xA87E},
    {U'满', 0xC2FA, 0xBAA1, U'滿'}, {U'明', 0xC3F7, 0xA9FA}, {U'清', 0xC7E5, 0xB24D}, {U'秋', 0xC7EF, 0xACEE},
    {U'暑', 0xCAEE, 0xB4BB}, {U'霜', 0xCBAA, 0xC1F7}, {U'水', 0xCBAE, 0xA4F4}, {U'夏', 0xCFC4, 0xAE4C},
    {U'小', 0xD0A1, 0xA470}, {U'雪', 0xD1A9, 0xB3B7}, {U'雨', 0xD3EA, 0xAB42}, {U'蛰', 0xD5DD, 0xEE68, U'蟄'},
    {U'至', 0xD6C1, 0xA6DC}, {U'种', 0xD6D6, 0xBAD8, U'種'}, {U'甲', 0xBCD7, 0xA5D2}, {U'乙', 0xD2D2, 0xA441},
    {U'丙', 0xB1FB, 0xA4FE}, {U'丁', 0xB6A1, 0xA442}, {U'戊', 0xCEEC, 0xA5B3}, {U'己', 0xBCBA, 0xA476},
    {U'庚', 0xB8FD, 0xA9B0}, {U'辛', 0xD0C1, 0xA8AF}, {U'壬', 0xC8C9, 0xA4D0}, {U'癸', 0xB9EF, 0xACD1},
    {U'子', 0xD7D3, 0xA46C}, {U'丑', 0xB3F3, 0xA4A1}, {U'寅', 0xD2FA, 0xB147}, {U'卯', 0xC3AE, 0xA566},
    {U'辰', 0xB3BD, 0xA8B0}, {U'巳', 0xCBC8, 0xA478}, {U'午', 0xCEE7, 0xA4C8}, {U'未', 0xCEB4, 0xA5BC},
    {U'申', 0xC9EA, 0xA5D3}, {U'酉', 0xD3CF, 0xA8BB}, {U'戌', 0xD0E7, 0xA6A6}, {U'亥', 0xBAA5, 0xA5E8},
    {U'\u3000', 0xA1A1, 0xA140}, {U'年', 0xC4EA, 0xA67E}, {U'日', 0xC8D5, 0xA4E9},
    // The badges of the official days off and working days.
    {U'休', 0xD0DD, 0xA5F0}, {U'班', 0xB0E0, 0xAF5A},
}};

using Bitmap = std::array<std::uint8_t, bitmap_bytes>;

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

char32_t traditional_form(const GlyphEntry& entry) {
    return entry.traditional != 0 ? entry.traditional : entry.character;
}

// How an entry is named in messages and in the generated file's comments.
std::string label(const GlyphEntry& entry) {
    if (entry.character == U'\u3000') return "ideographic space";
    std::string text = utf8(entry.character);
    if (entry.traditional != 0) text += ", BIG-5 " + utf8(entry.traditional);
    return text;
}

struct Options {
    std::string font_path;
    std::string family;
    std::string style = "Regular";
    std::string package;  // the distribution package the font file comes from
    std::string licence;
    int ppem = 23;
    bool autohint = true;
    std::string list_path;
    std::string bitmaps_path;
    std::string png_path;
    int png_scale = 6;
};

[[noreturn]] void fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "render_glyphs: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::exit(1);
}

void usage() {
    std::fprintf(stderr,
                 "usage: render_glyphs --font FILE --family NAME [--style NAME] [--ppem N]\n"
                 "                     [--no-autohint] [--package TEXT] [--licence TEXT]\n"
                 "                     [--list OUT.h] [--bitmaps OUT.h] [--png OUT.png] [--png-scale N]\n");
    std::exit(2);
}

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (arg == "--font") o.font_path = value();
        else if (arg == "--family") o.family = value();
        else if (arg == "--style") o.style = value();
        else if (arg == "--package") o.package = value();
        else if (arg == "--licence") o.licence = value();
        else if (arg == "--ppem") o.ppem = std::atoi(value().c_str());
        else if (arg == "--no-autohint") o.autohint = false;
        else if (arg == "--list") o.list_path = value();
        else if (arg == "--bitmaps") o.bitmaps_path = value();
        else if (arg == "--png") o.png_path = value();
        else if (arg == "--png-scale") o.png_scale = std::atoi(value().c_str());
        else usage();
    }
    if (o.font_path.empty() || o.family.empty() || o.ppem < 8 || o.ppem > cell || o.png_scale < 1 ||
        o.png_scale > 32)
        usage();
    return o;
}

// A font collection holds several faces; pick the one with the wanted family
// and style names (the SC face of a CJK collection draws the simplified forms).
FT_Face open_face(FT_Library library, const Options& o, long& face_index) {
    FT_Face probe = nullptr;
    if (FT_New_Face(library, o.font_path.c_str(), -1, &probe) != 0) fail("cannot open font", o.font_path);
    const long faces = probe->num_faces;
    FT_Done_Face(probe);
    for (long index = 0; index < faces; ++index) {
        FT_Face face = nullptr;
        if (FT_New_Face(library, o.font_path.c_str(), index, &face) != 0) continue;
        if (face->family_name && face->style_name && o.family == face->family_name &&
            o.style == face->style_name) {
            face_index = index;
            return face;
        }
        FT_Done_Face(face);
    }
    fail("no face with that family and style in", o.font_path);
}

std::string font_version(FT_Face face) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != TT_NAME_ID_VERSION_STRING) continue;
        // Macintosh Roman names are plain bytes; Windows names are UTF-16BE.
        std::string text;
        if (name.platform_id == TT_PLATFORM_MACINTOSH) {
            text.assign(reinterpret_cast<const char*>(name.string), name.string_len);
        } else if (name.platform_id == TT_PLATFORM_MICROSOFT) {
            for (FT_UInt k = 0; k + 1 < name.string_len; k += 2)
                if (name.string[k] == 0 && name.string[k + 1] >= 0x20 && name.string[k + 1] < 0x7F)
                    text += static_cast<char>(name.string[k + 1]);
        }
        if (!text.empty()) return text;
    }
    return "unknown";
}

bool pixel(const FT_Bitmap& b, unsigned row, unsigned column) {
    const unsigned char* line = b.buffer + static_cast<long>(row) * b.pitch;
    return (line[column / 8] >> (7 - column % 8)) & 1;
}

void set_pixel(Bitmap& bitmap, int row, int column) {
    bitmap[static_cast<std::size_t>(row * row_bytes + column / 8)] |=
        static_cast<std::uint8_t>(0x80 >> (column % 8));
}

bool ink(const Bitmap& bitmap, int row, int column) {
    return (bitmap[static_cast<std::size_t>(row * row_bytes + column / 8)] >> (7 - column % 8)) & 1;
}

// Renders one character monochrome and centres its ink box in the square.
Bitmap render(FT_Face face, const Options& o, const GlyphEntry& entry) {
    Bitmap out{};
    if (entry.character == U'\u3000') return out;  // the ideographic space stays blank

    const std::string name = label(entry);
    const FT_UInt index = FT_Get_Char_Index(face, entry.character);
    if (index == 0) fail("character missing from font", name);
    FT_Int32 flags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
    if (o.autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (FT_Load_Glyph(face, index, flags) != 0) fail("cannot load glyph", name);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) fail("cannot render glyph", name);
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_MONO) fail("renderer gave no one-bit bitmap", name);

    unsigned top = b.rows, bottom = 0, left = b.width, right = 0;
    for (unsigned r = 0; r < b.rows; ++r)
        for (unsigned c = 0; c < b.width; ++c)
            if (pixel(b, r, c)) {
                if (r < top) top = r;
                if (r > bottom) bottom = r;
                if (c < left) left = c;
                if (c > right) right = c;
            }
    if (top > bottom) fail("glyph has no ink", name);
    const int height = static_cast<int>(bottom - top + 1);
    const int width = static_cast<int>(right - left + 1);
    if (height > cell || width > cell) fail("glyph larger than 24 x 24; lower --ppem", name);

    const int row0 = (cell - height) / 2;
    const int column0 = (cell - width) / 2;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (pixel(b, top + static_cast<unsigned>(r), left + static_cast<unsigned>(c)))
                set_pixel(out, row0 + r, column0 + c);
    return out;
}

std::FILE* create(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) fail("cannot create", path);
    return f;
}

void finish(std::FILE* f, const std::string& path) {
    std::fprintf(f, "}};\n\n}  // namespace moonleaf\n");
    if (std::fclose(f) != 0) fail("cannot write", path);
}

// The characters and their codes, which do not depend on the font.
void write_list(const Options& o) {
    std::FILE* f = create(o.list_path);
    std::fprintf(f, "// GENERATED FILE, do not edit: written by tools/glyph_bitmaps/render_glyphs from\n");
    std::fprintf(f, "// its list of characters (see tools/glyph_bitmaps/README.md to regenerate it).\n");
    std::fprintf(f, "//\n");
    std::fprintf(f, "// The glyph set: entry i is glyph number i + 1. Each entry holds the character\n");
    std::fprintf(f, "// drawn (the simplified form), the form its BIG-5 code stands for, and its GB\n");
    std::fprintf(f, "// 2312 code (EUC form) and BIG-5 code (lead byte in the high half). Their\n");
    std::fprintf(f, "// bitmaps, rendered from a font, are entry i of glyph_bitmap_list.h.\n");
    std::fprintf(f, "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace moonleaf {\n\n");
    std::fprintf(f, "struct GlyphListEntry {\n");
    std::fprintf(f, "    char32_t character;\n");
    std::fprintf(f, "    char32_t traditional;\n");
    std::fprintf(f, "    std::uint16_t gb_code;\n");
    std::fprintf(f, "    std::uint16_t big5_code;\n");
    std::fprintf(f, "};\n\n");
    std::fprintf(f, "inline constexpr std::array<GlyphListEntry, %zu> glyph_list{{\n", glyph_list.size());
    for (std::size_t g = 0; g < glyph_list.size(); ++g) {
        const GlyphEntry& entry = glyph_list[g];
        std::fprintf(f, "    {U'\\u%04x', U'\\u%04x', 0x%04x, 0x%04x},  // glyph %zu (%02zx): %s\n",
                     static_cast<unsigned>(entry.character), static_cast<unsigned>(traditional_form(entry)), entry.gb,
                     entry.big5, g + 1, g + 1, label(entry).c_str());
    }
    finish(f, o.list_path);
}

// The bitmaps, with the font and settings they were rendered from.
void write_bitmaps(const Options& o, long face_index, const std::string& version, const std::vector<Bitmap>& bitmaps) {
    std::FILE* f = create(o.bitmaps_path);
    std::fprintf(f, "// GENERATED FILE, do not edit: written by tools/glyph_bitmaps/render_glyphs from\n");
    std::fprintf(f, "// its list of characters and the font below (see tools/glyph_bitmaps/README.md\n");
    std::fprintf(f, "// to rebuild and regenerate it).\n");
    std::fprintf(f, "//\n");
    std::fprintf(f, "// Font: %s %s, face %ld of %s\n", o.family.c_str(), o.style.c_str(), face_index,
                 o.font_path.c_str());
    std::fprintf(f, "//   font version: %s\n", version.c_str());
    if (!o.package.empty()) std::fprintf(f, "//   package: %s\n", o.package.c_str());
    if (!o.licence.empty()) std::fprintf(f, "//   licence: %s\n", o.licence.c_str());
    std::fprintf(f, "// Rendering: FreeType %d.%d.%d, %d pixels per em, %s, FT_RENDER_MODE_MONO,\n",
                 FREETYPE_MAJOR, FREETYPE_MINOR, FREETYPE_PATCH, o.ppem,
                 o.autohint ? "FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT | FT_LOAD_NO_BITMAP"
                            : "FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP");
    std::fprintf(f, "//   each glyph's ink box centred in the 24 x 24 square; the ideographic space blank.\n");
    std::fprintf(f, "//\n");
    std::fprintf(f, "// The bitmaps of the glyph set: entry i is that of glyph number i + 1, entry i\n");
    std::fprintf(f, "// of glyph_list.h; 24 rows of 3 bytes, top row first, bit 7 of a row's first\n");
    std::fprintf(f, "// byte the leftmost pixel, 1 = ink. Only the units that need them as constants\n");
    std::fprintf(f, "// read this file; the others take them from glyphs/glyph_bitmaps.h.\n");
    std::fprintf(f, "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace moonleaf {\n\n");
    std::fprintf(f, "inline constexpr std::array<std::array<std::uint8_t, %d>, %zu> glyph_bitmap_list{{\n", bitmap_bytes,
                 bitmaps.size());
    for (std::size_t g = 0; g < bitmaps.size(); ++g) {
        std::fprintf(f, "    // glyph %zu (%02zx): %s\n", g + 1, g + 1, label(glyph_list[g]).c_str());
        std::fprintf(f, "    {{\n");
        for (int r = 0; r < cell; ++r) {
            const std::uint8_t* row = &bitmaps[g][static_cast<std::size_t>(r * row_bytes)];
            std::fprintf(f, "        0x%02x, 0x%02x, 0x%02x,  // ", row[0], row[1], row[2]);
            for (int c = 0; c < cell; ++c) std::fputc(ink(bitmaps[g], r, c) ? '#' : '.', f);
            std::fputc('\n', f);
        }
        std::fprintf(f, "    }},\n");
    }
    finish(f, o.bitmaps_path);
}

// PNG writing: 8-bit greyscale, one zlib-compressed IDAT chunk.
void put_u32(std::vector<unsigned char>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void put_chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    put_u32(out, static_cast<std::uint32_t>(crc));
}

// A sheet of all glyphs, ten to a row (so row n holds glyphs 10n+1..10n+10),
// each pixel enlarged to a square with a faint grid to count dots by.
void write_png(const Options& o, const std::vector<Bitmap>& bitmaps) {
    constexpr int columns = 10;
    constexpr int gap = 16;
    const int s = o.png_scale;
    const int rows = (static_cast<int>(bitmaps.size()) + columns - 1) / columns;
    const int width = gap + columns * (cell * s + gap);
    const int height = gap + rows * (cell * s + gap);
    constexpr unsigned char paper = 0xFF, square = 0xEC, grid = 0xD4, black = 0x00;

    std::vector<unsigned char> raw;
    raw.reserve(static_cast<std::size_t>((width + 1) * height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // filter type None
        for (int x = 0; x < width; ++x) {
            unsigned char v = paper;
            const int cx = (x - gap) % (cell * s + gap), cy = (y - gap) % (cell * s + gap);
            const int g = ((y - gap) / (cell * s + gap)) * columns + (x - gap) / (cell * s + gap);
            if (x >= gap && y >= gap && cx < cell * s && cy < cell * s && g < static_cast<int>(bitmaps.size())) {
                const int r = cy / s, c = cx / s;
                if (ink(bitmaps[static_cast<std::size_t>(g)], r, c)) v = black;
                else v = (s >= 4 && (cx % s == 0 || cy % s == 0)) ? grid : square;
            }
            raw.push_back(v);
        }
    }
    uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packed_size);
    if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        fail("zlib compression failed");
    packed.resize(packed_size);

    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> ihdr;
    put_u32(ihdr, static_cast<std::uint32_t>(width));
    put_u32(ihdr, static_cast<std::uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 0, 0, 0, 0});  // 8-bit greyscale, deflate, no interlace
    put_chunk(png, "IHDR", ihdr);
    put_chunk(png, "IDAT", packed);
    put_chunk(png, "IEND", {});

    std::FILE* f = std::fopen(o.png_path.c_str(), "wb");
    if (!f) fail("cannot create", o.png_path);
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    if (std::fclose(f) != 0 || !ok) fail("cannot write", o.png_path);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse_options(argc, argv);
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
    long face_index = 0;
    FT_Face face = open_face(library, o, face_index);
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(o.ppem)) != 0) fail("cannot set the pixel size");

    std::vector<Bitmap> bitmaps;
    for (const GlyphEntry& entry : glyph_list) bitmaps.push_back(render(face, o, entry));

    if (!o.list_path.empty()) write_list(o);
    if (!o.bitmaps_path.empty()) write_bitmaps(o, face_index, font_version(face), bitmaps);
    if (!o.png_path.empty()) write_png(o, bitmaps);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
