#include "driver/resource_file.h"

#include <cstdio>
#include <strings.h>

#include <cstring>

#include "base/decimal.h"
#include "base/platform.h"
#include "base/run_settings.h"
#include "calendar/day_notes.h"
#include "devices/drawing_device.h"

namespace moonleaf {
namespace {

// Lines are taken 79 characters at a time; the rest of a longer line is
// handled, and counted, as a line of its own.
constexpr std::size_t line_piece_limit = 79;

enum class KeyKind { number, percent_of_width, percent_of_height, mode };

struct ResourceKey {
    const char* key;  // the colon belongs to the key
    KeyKind kind;
    std::int16_t RunSettings::*number;
};

constexpr ResourceKey resource_keys[] = {
    {"Year:", KeyKind::number, &RunSettings::year},
    {"Month:", KeyKind::number, &RunSettings::month},
    {"ml.pl:", KeyKind::number, &RunSettings::paper_length},
    {"ml.pw:", KeyKind::number, &RunSettings::paper_width},
    {"ml.ycx:", KeyKind::number, &RunSettings::year_page_x},
    {"ml.ycy:", KeyKind::number, &RunSettings::year_page_y},
    {"ml.ycd:", KeyKind::number, &RunSettings::year_page_step},
    {"ml.mcx:", KeyKind::number, &RunSettings::month_page_x},
    {"ml.mcy:", KeyKind::number, &RunSettings::month_page_y},
    {"ml.wc1x:", KeyKind::number, &RunSettings::week1_x},
    {"ml.wc1y:", KeyKind::number, &RunSettings::week1_y},
    {"ml.wc1d:", KeyKind::number, &RunSettings::week1_d},
    {"ml.wc2x:", KeyKind::number, &RunSettings::week2_x},
    {"ml.wc2y:", KeyKind::number, &RunSettings::week2_y},
    {"ml.wc2d:", KeyKind::number, &RunSettings::week2_d},
    {"Mode:", KeyKind::mode, nullptr},
    {"mc.dfs:", KeyKind::number, &RunSettings::date_size},
    {"mc.dx:", KeyKind::percent_of_width, &RunSettings::date_dx},
    {"mc.dy:", KeyKind::percent_of_height, &RunSettings::date_dy},
    {"mc.cfs:", KeyKind::number, &RunSettings::glyph_size},
    {"mc.cx:", KeyKind::percent_of_width, &RunSettings::chinese_dx},
    {"mc.cy:", KeyKind::percent_of_height, &RunSettings::chinese_dy},
};

struct ModeLetter {
    char letter;
    OutputMode mode;
};

constexpr ModeLetter mode_letters[] = {
    {'B', OutputMode::big5}, {'b', OutputMode::big5},       {'G', OutputMode::gb},
    {'g', OutputMode::gb},   {'Z', OutputMode::hz},         {'h', OutputMode::hz},
    {'L', OutputMode::pcl},  {'l', OutputMode::pcl},        {'P', OutputMode::postscript},
    {'p', OutputMode::postscript},
};

OutputMode mode_of_letter(char letter) {
    for (const ModeLetter& m : mode_letters)
        if (m.letter == letter) return m.mode;
    return OutputMode::ascii;
}

const char* skip_blanks(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    return p;
}

// Resource files are read before any layout runs, so percentages are always
// of the starting cell size.
constexpr DrawingState starting_drawing{};

// Sizes that a page document cannot take. At zero or below the PostScript font
// or glyph scale is degenerate and the interpreter fails. The bound is the
// short side of the default sheet (2475 dots, 594 points): one digit or glyph
// larger than that cannot stand on any page, and the bound stays inside the
// 999 points a PCL font selection accepts. A number that does not fit 16 bits
// would wrap into some other size, so it is refused too.
struct SizeLimit {
    std::int16_t RunSettings::*field;
    std::int16_t most;
};

constexpr std::int16_t sheet_short_side = RunSettings{}.paper_width;  // dots
constexpr SizeLimit size_limits[] = {
    {&RunSettings::date_size, sheet_short_side * 72 / 300},  // points
    {&RunSettings::glyph_size, sheet_short_side},            // dots
};

// True when the key may store the number read; else a message names the file,
// the line and the key, and the field keeps its value.
bool size_accepted(const ResourceKey& key, const DecimalText& number, const std::string& path, long line_number) {
    for (const SizeLimit& limit : size_limits) {
        if (limit.field != key.number) continue;
        if (number.fits && *number.value >= 1 && *number.value <= limit.most) return true;
        const int key_length = static_cast<int>(std::strlen(key.key)) - 1;  // without its colon
        std::fprintf(platform().error_stream(), "File '%s': %.*s in line %ld must be 1 to %d; keeping %d\n",
                     path.c_str(), key_length, key.key, line_number, limit.most, settings.*key.number);
        return false;
    }
    return true;
}

void apply_key(const ResourceKey& key, const char* value, const std::string& path, long line_number) {
    if (key.kind == KeyKind::mode) {
        settings.output_mode = mode_of_letter(*skip_blanks(value));
        return;
    }
    const DecimalText number = scan_decimal(value);
    if (!number.value || !size_accepted(key, number, path, line_number)) return;
    std::int32_t stored = *number.value;
    if (key.kind == KeyKind::percent_of_width) stored = stored * starting_drawing.cell_width / 100;
    if (key.kind == KeyKind::percent_of_height) stored = stored * starting_drawing.cell_height / 100;
    settings.*key.number = static_cast<std::int16_t>(stored);
}

// Reads the next piece of at most 79 characters, up to and including a line
// feed; a carriage return before the line feed is dropped. False at the end.
bool read_piece(std::FILE* file, std::string& piece) {
    piece.clear();
    while (piece.size() < line_piece_limit) {
        int c = std::getc(file);
        if (c == EOF) break;
        if (c == '\r') {
            const int next = std::getc(file);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, file);
            }
        }
        piece.push_back(static_cast<char>(c));
        if (c == '\n') break;
    }
    return !piece.empty();
}

}  // namespace

void read_resource_line(const char* line, const std::string& path, long line_number) {
    const char* p = skip_blanks(line);
    if (*p == '#' || *p == '\n') return;
    if (*p >= '0' && *p <= '9') {
        add_day_note(p, line_number);
        return;
    }
    for (const ResourceKey& key : resource_keys) {
        const std::size_t length = std::strlen(key.key);
        if (strncasecmp(p, key.key, length) == 0) {
            apply_key(key, p + length, path, line_number);
            return;
        }
    }
    std::fprintf(platform().error_stream(), "File '%s': Unknown command in line %ld\n", path.c_str(), line_number);
}

int read_resource_file(const std::string& path) {
    std::FILE* file = platform().open_text_file(path);
    if (file == nullptr) return 1;
    long line_number = 0;
    std::string piece;
    while (read_piece(file, piece)) {
        ++line_number;
        // A NUL byte ends the text of a line, as in any C string.
        read_resource_line(piece.c_str(), path, line_number);
    }
    std::fclose(file);
    return 0;
}

}  // namespace moonleaf
