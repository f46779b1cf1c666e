// Renders the 67 Chinese characters of the glyph table from an outline font
// into 24 x 24 one-bit bitmaps and writes them as the generated header
// src/glyphs/glyph_bitmaps.h, plus an enlarged PNG sheet for a visual check.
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
    char32_t code_point;  // the simplified character drawn
    const char* utf8;
};

// Glyph numbers 1..67 in order; the numbering is fixed by the output formats.
constexpr std::array<GlyphEntry, 67> glyph_list{{
    {U'一', "一"}, {U'二', "二"}, {U'三', "三"}, {U'四', "四"}, {U'五', "五"},
    {U'六', "六"}, {U'七', "七"}, {U'八', "八"}, {U'九', "九"}, {U'十', "十"},
    {U'廿', "廿"}, {U'月', "月"}, {U'初', "初"}, {U'正', "正"}, {U'闰', "闰"},
    {U'白', "白"}, {U'处', "处"}, {U'春', "春"}, {U'大', "大"}, {U'冬', "冬"},
    {U'分', "分"}, {U'谷', "谷"}, {U'寒', "寒"}, {U'降', "降"}, {U'惊', "惊"},
    {U'立', "立"}, {U'露', "露"}, {U'芒', "芒"}, {U'满', "满"}, {U'明', "明"},
    {U'清', "清"}, {U'秋', "秋"}, {U'暑', "暑"}, {U'霜', "霜"}, {U'水', "水"},
    {U'夏', "夏"}, {U'小', "小"}, {U'雪', "雪"}, {U'雨', "雨"}, {U'蛰', "蛰"},
    {U'至', "至"}, {U'种', "种"}, {U'甲', "甲"}, {U'乙', "乙"}, {U'丙', "丙"},
    {U'丁', "丁"}, {U'戊', "戊"}, {U'己', "己"}, {U'庚', "庚"}, {U'辛', "辛"},
    {U'壬', "壬"}, {U'癸', "癸"}, {U'子', "子"}, {U'丑', "丑"}, {U'寅', "寅"},
    {U'卯', "卯"}, {U'辰', "辰"}, {U'巳', "巳"}, {U'午', "午"}, {U'未', "未"},
    {U'申', "申"}, {U'酉', "酉"}, {U'戌', "戌"}, {U'亥', "亥"}, {U'\u3000', "ideographic space"},
    {U'年', "年"}, {U'日', "日"},
}};

using Bitmap = std::array<std::uint8_t, bitmap_bytes>;

struct Options {
    std::string font_path;
    std::string family;
    std::string style = "Regular";
    std::string package;  // the distribution package the font file comes from
    std::string licence;
    int ppem = 23;
    bool autohint = true;
    std::string header_path;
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
                 "                     [--header OUT.h] [--png OUT.png] [--png-scale N]\n");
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
        else if (arg == "--header") o.header_path = value();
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
    if (entry.code_point == U'\u3000') return out;  // the ideographic space stays blank

    const FT_UInt index = FT_Get_Char_Index(face, entry.code_point);
    if (index == 0) fail("character missing from font", entry.utf8);
    FT_Int32 flags = FT_LOAD_TARGET_MONO | FT_LOAD_NO_BITMAP;
    if (o.autohint) flags |= FT_LOAD_FORCE_AUTOHINT;
    if (FT_Load_Glyph(face, index, flags) != 0) fail("cannot load glyph", entry.utf8);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) fail("cannot render glyph", entry.utf8);
    const FT_Bitmap& b = face->glyph->bitmap;
    if (b.pixel_mode != FT_PIXEL_MODE_MONO) fail("renderer gave no one-bit bitmap", entry.utf8);

    unsigned top = b.rows, bottom = 0, left = b.width, right = 0;
    for (unsigned r = 0; r < b.rows; ++r)
        for (unsigned c = 0; c < b.width; ++c)
            if (pixel(b, r, c)) {
                if (r < top) top = r;
                if (r > bottom) bottom = r;
                if (c < left) left = c;
                if (c > right) right = c;
            }
    if (top > bottom) fail("glyph has no ink", entry.utf8);
    const int height = static_cast<int>(bottom - top + 1);
    const int width = static_cast<int>(right - left + 1);
    if (height > cell || width > cell) fail("glyph larger than 24 x 24; lower --ppem", entry.utf8);

    const int row0 = (cell - height) / 2;
    const int column0 = (cell - width) / 2;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            if (pixel(b, top + static_cast<unsigned>(r), left + static_cast<unsigned>(c)))
                set_pixel(out, row0 + r, column0 + c);
    return out;
}

void write_header(const Options& o, long face_index, const std::string& version,
                  const std::vector<Bitmap>& bitmaps) {
    std::FILE* f = std::fopen(o.header_path.c_str(), "wb");
    if (!f) fail("cannot create", o.header_path);
    std::fprintf(f, "// GENERATED FILE, do not edit: written by tools/glyph_bitmaps/render_glyphs\n");
    std::fprintf(f, "// (see tools/glyph_bitmaps/README.md to rebuild and regenerate it).\n");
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
    std::fprintf(f, "// 24 rows of 3 bytes per glyph, top row first, bit 7 of a row's first byte the\n");
    std::fprintf(f, "// leftmost pixel, 1 = ink. Entry i is glyph number i + 1.\n");
    std::fprintf(f, "#pragma once\n\n#include <array>\n#include <cstdint>\n\nnamespace moonleaf {\n\n");
    std::fprintf(f, "inline constexpr std::array<std::array<std::uint8_t, 72>, 67> builtin_glyph_bitmaps{{\n");
    for (std::size_t g = 0; g < bitmaps.size(); ++g) {
        std::fprintf(f, "    // glyph %zu (%02zx): %s\n    {{\n", g + 1, g + 1, glyph_list[g].utf8);
        for (int r = 0; r < cell; ++r) {
            const std::uint8_t* row = &bitmaps[g][static_cast<std::size_t>(r * row_bytes)];
            std::fprintf(f, "        0x%02x, 0x%02x, 0x%02x,  // ", row[0], row[1], row[2]);
            for (int c = 0; c < cell; ++c) std::fputc(ink(bitmaps[g], r, c) ? '#' : '.', f);
            std::fputc('\n', f);
        }
        std::fprintf(f, "    }},\n");
    }
    std::fprintf(f, "}};\n\n}  // namespace moonleaf\n");
    if (std::fclose(f) != 0) fail("cannot write", o.header_path);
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

    if (!o.header_path.empty()) write_header(o, face_index, font_version(face), bitmaps);
    if (!o.png_path.empty()) write_png(o, bitmaps);
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
