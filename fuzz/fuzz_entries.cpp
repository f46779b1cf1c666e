#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <iterator>
#include <string>
#include <vector>

#include "calendar/lunar_year_record.h"
#include "driver/main_routine.h"
#include "driver/unprintable_notes.h"
#include "notes/note_rules.h"
#include "driver/options.h"
#include "driver/resource_file.h"
#include "devices/flate_encoder.h"
#include "base/checksum.h"
#include "fonts/cached_glyphs.h"
#include "fonts/cff_face.h"
#include "driver/startup_inputs.h"
#include "support/startup_steps.h"
#include "support/fake_platform.h"
#include "support/inflated.h"

namespace moonleaf::fuzzing {
namespace {

// Writes the bytes to a temporary resource file and reads it into the draft.
void read_as_resource_file(const std::uint8_t* data, std::size_t size, RunDraft& draft,
                           testing::FakePlatform& platform) {
    char path[] = "/tmp/moonleaf-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return;
    std::FILE* file = fdopen(fd, "wb");
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    apply_resource_text(read_resource_text(path, platform), draft, platform.diagnostics());
    std::remove(path);
}

// The Gregorian years the calendar prints, 1841 to 2100.
constexpr int printed_year_count = last_whole_gregorian_year - first_whole_gregorian_year + 1;

std::int16_t take16(const std::uint8_t*& data, std::size_t& size) {
    if (size < 2) return 0;
    const auto value = static_cast<std::int16_t>(data[0] | data[1] << 8);
    data += 2;
    size -= 2;
    return value;
}

}  // namespace

void command_line(const std::uint8_t* data, std::size_t size) {
    testing::FakePlatform platform;
    platform.real_files = false;  // -r finds nothing, -o writes a temporary file
    std::vector<std::string> words{"moonleaf"};
    words.emplace_back();
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            words.emplace_back();
        } else {
            words.back().push_back(static_cast<char>(data[i]));
        }
    }
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    DraftOrEnd parsed =
        testing::parse_words(static_cast<int>(words.size()), argv.data(), RunDraft{}, platform, platform.diagnostics());
    if (const RunEnd* end = std::get_if<RunEnd>(&parsed)) {
        end_run(*end, platform, platform.diagnostics());
        return;
    }
    const RunOrEnd read = testing::finish_draft(std::get<RunDraft>(std::move(parsed)), platform, platform.diagnostics());
    if (const RunEnd* end = std::get_if<RunEnd>(&read)) end_run(*end, platform, platform.diagnostics());
}

void resource_file(const std::uint8_t* data, std::size_t size) {
    testing::FakePlatform platform;
    RunDraft draft;
    // The first bytes also choose the year in force, which the weekday and
    // lunar rules use: every year the calendar prints, and the partial lunar
    // years on either side of them (1840, 2101), where a lunar date finds no day.
    if (size >= 2) {
        const int chosen = (data[0] | data[1] << 8) % (printed_year_count + 2);
        draft.settings.year = static_cast<std::int16_t>(first_whole_gregorian_year - 1 + chosen);
    }
    read_as_resource_file(data, size, draft, platform);
    warn_unprintable_notes(draft.note_rules, draft.note_files, draft.settings.output.kind, false, draft.settings.year,
                           draft.settings.year, platform.diagnostics());
    settle_day_notes(draft.note_rules, draft.note_files, draft.settings.year, platform.diagnostics());
}

void whole_run(const std::uint8_t* data, std::size_t size) {
    if (size < 5) return;
    testing::FakePlatform platform;
    RunDraft draft;
    RunSettings& settings = draft.settings;
    const std::uint8_t choice = *data++;
    --size;
    // Every output mode, desk form and Ba Zi choice: 9 x 5 x 2 of the values
    // below 180, and PDF's 5 x 2 from there on.
    constexpr OutputForm modes[] = {
        ascii_form, gb_form,  hz_form,        big5_form,            postscript_form,
        pcl_form,   icalendar_form, utf8_simplified_form, utf8_traditional_form};
    constexpr int mode_count = static_cast<int>(std::size(modes));
    // PDF came after the corpus grew: it takes the values from 180 on, so
    // that the values below it still choose the runs they chose.
    constexpr int first_pdf_choice = 180;
    if (choice >= first_pdf_choice) {
        settings.output = pdf_form;
        settings.desk = static_cast<DeskMode>((choice - first_pdf_choice) % 5);
        settings.bazi = (choice - first_pdf_choice) / 5 % 2 != 0;
    } else {
        settings.output = modes[choice % mode_count];
        settings.desk = static_cast<DeskMode>((choice / mode_count) % 5);
        settings.bazi = (choice / (mode_count * 5)) % 2 != 0;
    }
    const auto year = static_cast<std::int16_t>(first_whole_gregorian_year +
                                                static_cast<std::uint16_t>(take16(data, size)) % printed_year_count);
    // One month or the year page, to keep each run small.
    const auto month = static_cast<std::int16_t>(1 + static_cast<std::uint16_t>(take16(data, size)) % 15);
    read_as_resource_file(data, size, draft, platform);
    settings.year = year;  // the run stays the one chosen above
    settings.month = month;
    RunOrEnd finished = testing::finish_draft(std::move(draft), platform, platform.diagnostics());
    const RunEnd end = std::holds_alternative<Run>(finished)
                           ? write_run(std::get<Run>(finished), platform, platform.diagnostics())
                           : std::get<RunEnd>(finished);
    end_run(end, platform, platform.diagnostics());
}

void flate_round_trip(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t first_end = size == 0 ? 0 : (data[0] * size) / 256;
    FlateEncoder encoder;
    for (const std::string_view part : {bytes.substr(0, first_end), bytes.substr(first_end)})
        if (testing::inflated(encoder.compress(part)) != part) std::abort();
}

void font_cache(const std::uint8_t* data, std::size_t size) {
    const auto number = [&](std::size_t at, int bytes) {
        std::uint64_t value = 0;
        for (int i = bytes; i-- > 0;)
            value = value << 8 | (at + static_cast<std::size_t>(i) < size ? data[at + static_cast<std::size_t>(i)] : 0);
        return value;
    };
    // The identity the header claims, so that the fuzzer gets past it.
    const FontFileIdentity file{number(8, 8), number(16, 8), number(24, 8), static_cast<std::int64_t>(number(32, 8)),
                                static_cast<std::int64_t>(number(40, 8))};
    const auto face = static_cast<std::uint32_t>(number(48, 4));
    // The bytes as they are, then with the checksum made right, so that the
    // fuzzer gets past it to the bounds of the fields.
    std::string bytes(reinterpret_cast<const char*>(data), size);
    std::optional<CachedGlyphs> cache = CachedGlyphs::from_bytes(bytes, file, face);
    if (!cache && size >= 8) {
        bytes.resize(size - 8);
        std::uint64_t sum = checksum_of(bytes);
        for (int i = 0; i < 8; ++i, sum >>= 8) bytes.push_back(static_cast<char>(sum & 0xFF));
        cache = CachedGlyphs::from_bytes(std::move(bytes), file, face);
    }
    if (!cache) return;
    for (const char32_t character : {U'中', U'月', U'一', U'\0'}) {
        const std::optional<CharacterOutline> outline = cache->outline(character);
        const std::optional<CharacterRaster> raster = cache->raster(character, 24);
        if (raster && raster->bits.size() != static_cast<std::size_t>(raster->row_bytes() * raster->height))
            std::abort();
        if (const std::optional<int> advance = cache->advance(character)) cache->keep_advance(character, *advance + 1);
        if (outline) cache->keep_outline(character, *outline);
        if (raster) cache->keep_raster(character, 24, *raster);
    }
    // What was read is written back, and read again as it was.
    const std::optional<CachedGlyphs> again = CachedGlyphs::from_bytes(cache->bytes(), file, face);
    if (!again) std::abort();
    for (const char32_t character : {U'中', U'月', U'一', U'\0'}) {
        const std::optional<CharacterRaster> first = cache->raster(character, 24);
        const std::optional<CharacterRaster> second = again->raster(character, 24);
        if (first.has_value() != second.has_value()) std::abort();
        if (first && (first->top != second->top || first->left != second->left || first->bits != second->bits))
            std::abort();
    }
}

void font_face(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (std::uint32_t index = 0; index < 3; ++index) {
        const std::optional<CffFace> face = CffFace::open(file, index);
        if (!face) continue;
        std::vector<std::uint32_t> glyphs;
        for (std::uint32_t g = 0; g < 64; ++g) glyphs.push_back(g);
        for (const char32_t c : {U'\0', U'A', U'中', U'月', U'\uFFFF', U'\U00020000', U'\U0010FFFF'})
            if (const std::optional<std::uint32_t> g = face->glyph(c)) glyphs.push_back(*g);
        GlyphPoints points;
        for (const std::uint32_t g : glyphs) {
            (void)face->advance(g);
            if (!face->outline(g, points)) continue;
            int first = 0;
            for (const int end : points.contour_ends) {
                if (end < first || end >= static_cast<int>(points.points.size()) || !points.points[static_cast<std::size_t>(first)].on)
                    std::abort();
                first = end + 1;
            }
            if (first != static_cast<int>(points.points.size())) std::abort();
        }
    }
}

}  // namespace moonleaf::fuzzing
