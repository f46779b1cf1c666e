// The cache of the characters read from a font: what it keeps comes back as
// FreeType gave it, a file that is not a whole cache of the very face is
// never used, and runs write the same bytes with a cache, without one, and
// where none can be written.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <limits>
#include <string>
#include <vector>

#include "fonts/cached_glyphs.h"
#include "base/platform.h"
#include "base/user_cache.h"
#include "fonts/font_cache.h"
#include "support/cjk_font.h"
#include "support/fake_platform.h"
#include "support/forged_font_cache.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

namespace fs = std::filesystem;
using testing::with_checksum;
using testing::with_raster_tops;

const FontFileIdentity font_file{0xFE00, 0x102311, 19'000'000, 1'650'000'000, 123'456'789};

CharacterOutline sample_outline() {
    CharacterOutline outline;
    outline.advance = 1000;
    outline.box[0] = 48;
    outline.box[1] = -70;
    outline.box[2] = 952;
    outline.box[3] = 830;
    outline.steps = {{OutlineStep::Kind::move, {{48, -70}}},
                     {OutlineStep::Kind::line, {{952, -70}}},
                     {OutlineStep::Kind::curve, {{960, 100}, {900, 800}, {500, 830}}},
                     {OutlineStep::Kind::line, {{48, -70}}}};
    return outline;
}

CharacterRaster sample_raster() {
    CharacterRaster raster;
    raster.width = 10;
    raster.height = 3;
    raster.left = 1;
    raster.top = 20;
    raster.advance = 24;
    raster.bits = {0xFF, 0xC0, 0x80, 0x40, 0x12, 0x34};
    return raster;
}

std::string sample_cache() {
    CachedGlyphs glyphs({font_file, 2, "Noto Sans CJK SC", 120});
    glyphs.keep_advance(U'中', 1000);
    glyphs.keep_outline(U'月', sample_outline());
    glyphs.keep_raster(U'月', 24, sample_raster());
    glyphs.keep_raster(U'月', 60, CharacterRaster{});  // a size without ink
    return glyphs.bytes();
}

void expect_same(const CharacterOutline& a, const CharacterOutline& b) {
    EXPECT_EQ(a.advance, b.advance);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(a.box[i], b.box[i]);
    ASSERT_EQ(a.steps.size(), b.steps.size());
    for (std::size_t s = 0; s < a.steps.size(); ++s) {
        EXPECT_EQ(a.steps[s].kind, b.steps[s].kind);
        for (int p = 0; p < 3; ++p) {
            EXPECT_EQ(a.steps[s].points[p].x, b.steps[s].points[p].x) << s;
            EXPECT_EQ(a.steps[s].points[p].y, b.steps[s].points[p].y) << s;
        }
    }
}

// The sample cache's layout. Table rows sorted by key: 中's advance, 月's
// outline, then its rasters at 24 and at 60 dots.
struct SampleLayout {
    std::string bytes = sample_cache();
    std::size_t table = 64 + std::string("Noto Sans CJK SC").size();
    std::size_t data = table + 4 * 16;
    std::size_t entry_at(int row) const {
        const std::size_t at = table + static_cast<std::size_t>(row) * 16 + 8;
        return data + (static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8);
    }
    void put(std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i, value >>= 8) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(value & 0xFF);
    }
};

TEST(CachedGlyphs, GivesBackWhatItKeptAndOnlyThat) {
    const auto read = CachedGlyphs::from_bytes(sample_cache(), font_file, 2);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->face().family, "Noto Sans CJK SC");
    EXPECT_EQ(read->face().descent, 120);
    EXPECT_FALSE(read->changed());
    EXPECT_EQ(read->advance(U'中'), 1000);
    ASSERT_TRUE(read->outline(U'月'));
    expect_same(*read->outline(U'月'), sample_outline());
    const auto raster = read->raster(U'月', 24);
    ASSERT_TRUE(raster);
    EXPECT_EQ(raster->width, 10);
    EXPECT_EQ(raster->height, 3);
    EXPECT_EQ(raster->left, 1);
    EXPECT_EQ(raster->top, 20);
    EXPECT_EQ(raster->advance, 24);
    EXPECT_EQ(raster->bits, sample_raster().bits);
    ASSERT_TRUE(read->raster(U'月', 60));
    EXPECT_TRUE(read->raster(U'月', 60)->bits.empty());
    // What it was not given it does not have.
    EXPECT_FALSE(read->advance(U'月'));
    EXPECT_FALSE(read->outline(U'中'));
    EXPECT_FALSE(read->raster(U'月', 25));
    EXPECT_FALSE(read->raster(U'中', 24));
}

TEST(CachedGlyphs, KeepsTheEntriesOfTheFileWithThoseOfTheRun) {
    auto read = CachedGlyphs::from_bytes(sample_cache(), font_file, 2);
    ASSERT_TRUE(read);
    read->keep_advance(U'日', 1000);
    read->keep_advance(U'中', 999);  // read again: the run's wins
    EXPECT_TRUE(read->changed());
    const auto again = CachedGlyphs::from_bytes(read->bytes(), font_file, 2);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->advance(U'日'), 1000);
    EXPECT_EQ(again->advance(U'中'), 999);
    ASSERT_TRUE(again->outline(U'月'));
    expect_same(*again->outline(U'月'), sample_outline());
}

TEST(CachedGlyphs, RefusesWhatIsNotAWholeCacheOfTheFace) {
    const std::string bytes = sample_cache();
    FontFileIdentity changed = font_file;
    changed.modified_nanoseconds += 1;
    FontFileIdentity grown = font_file;
    grown.size += 1;
    FontFileIdentity other = font_file;
    other.inode += 1;
    for (const FontFileIdentity& file : {changed, grown, other})
        EXPECT_FALSE(CachedGlyphs::from_bytes(bytes, file, 2));
    EXPECT_FALSE(CachedGlyphs::from_bytes(bytes, font_file, 0));  // another face of the collection
    // Cut anywhere, it is refused: every entry's data lies within the file.
    for (std::size_t length = 0; length < bytes.size(); ++length)
        EXPECT_FALSE(CachedGlyphs::from_bytes(bytes.substr(0, length), font_file, 2)) << length;
    const struct {
        const char* what;
        std::size_t at;
        char value;
    } damage[] = {
        {"another magic", 0, 'X'},
        {"another format", 4, 9},
        {"a longer family name", 56, 100},
        {"more entries than the file holds", 63, 0x7F},
    };
    for (const auto& d : damage) {
        std::string damaged = bytes;
        damaged[d.at] = d.value;
        EXPECT_FALSE(CachedGlyphs::from_bytes(damaged, font_file, 2)) << d.what;
    }
    EXPECT_FALSE(CachedGlyphs::from_bytes("not a cache", font_file, 2));
    // One bit changed anywhere, the checksum included, and it is refused.
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
        EXPECT_FALSE(CachedGlyphs::from_bytes(flipped, font_file, 2)) << at;
    }
}

// A file whose checksum is right may still hold numbers no face gives: each
// is refused, the whole file for a field of the face or the table, the entry
// for one of an entry, which is then read from the font again.
TEST(CachedGlyphs, RefusesEveryNumberBeyondItsBounds) {
    const std::uint32_t int_min = 0x80000000u;
    const struct {
        const char* what;
        int row;             // the entry's row, or -1 for a place in the file
        std::size_t at;      // within the entry, or in the file
        std::uint32_t value;
        bool whole_file;
    } forged[] = {
        {"a descent of a hundred ems", -1, 52, 100'000, true},
        {"a descent of INT_MIN", -1, 52, int_min, true},
        {"a key of no kind", -1, 64 + 16 + 3 * 16 + 7, 0x04, true},  // the top byte of the last key
        {"a character beyond Unicode", -1, 64 + 16 + 2, 0x11, true},
        {"an advance of INT_MIN", 0, 0, int_min, false},
        {"an outline's advance of two thousand ems", 1, 0, 2'000'000, false},
        {"an outline's box beyond a thousand ems", 1, 4, int_min, false},
        {"an outline's point beyond a thousand ems", 1, 4 + 16 + 4 + 1, 1u << 21, false},
        {"an outline begun by a line", 1, 24, 1, false},
        {"a raster's top of INT_MIN", 2, 12, int_min, false},
        {"a raster's top of INT_MAX", 2, 12, 0x7FFFFFFFu, false},
        {"a raster's left beyond any page", 2, 8, 1u << 17, false},
        {"a raster's advance of INT_MIN", 2, 16, int_min, false},
        {"a raster wider than any", 2, 0, 5000, false},
    };
    for (const auto& f : forged) {
        SampleLayout sample;
        const std::size_t at = f.row < 0 ? f.at : sample.entry_at(f.row) + f.at;
        if (f.row == 1 && f.at == 24) {
            sample.bytes[at] = static_cast<char>(f.value);  // the kind byte of the first step
        } else if (f.row < 0 && f.at >= 64) {
            sample.bytes[at] = static_cast<char>(f.value);  // one byte of a key
        } else {
            sample.put(at, f.value);
        }
        const auto read = CachedGlyphs::from_bytes(with_checksum(sample.bytes), font_file, 2);
        if (f.whole_file) {
            EXPECT_FALSE(read) << f.what;
            continue;
        }
        ASSERT_TRUE(read) << f.what;
        const bool entry_read = f.row == 0 ? read->advance(U'中').has_value()
                                : f.row == 1 ? read->outline(U'月').has_value()
                                             : read->raster(U'月', 24).has_value();
        EXPECT_FALSE(entry_read) << f.what;
        // The entries around it are read as they were.
        if (f.row != 0) {
            EXPECT_EQ(read->advance(U'中'), 1000) << f.what;
        }
        if (f.row != 2) {
            EXPECT_TRUE(read->raster(U'月', 24)) << f.what;
        }
    }
    // What the reader would refuse is not written either.
    CachedGlyphs glyphs({font_file, 2, "Noto Sans CJK SC", 120});
    CharacterRaster far = sample_raster();
    far.top = -2'000'000'000;
    glyphs.keep_raster(U'月', 24, far);
    CharacterOutline line_first = sample_outline();
    line_first.steps.front().kind = OutlineStep::Kind::line;
    glyphs.keep_outline(U'月', line_first);
    glyphs.keep_advance(U'中', -2'000'000'000);
    EXPECT_FALSE(glyphs.changed());
}

TEST(CachedGlyphs, TakesAnEntryThatDoesNotDecodeAsMissing) {
    SampleLayout sample;
    // The first step of 月's outline: its kind byte after the advance, the box and the count.
    sample.bytes[sample.entry_at(1) + 24] = 7;
    const auto read = CachedGlyphs::from_bytes(with_checksum(sample.bytes), font_file, 2);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->outline(U'月'));
    EXPECT_EQ(read->advance(U'中'), 1000);
    EXPECT_TRUE(read->raster(U'月', 24));
}

TEST(FontCache, LivesInTheUsersCacheDirectory) {
    const struct {
        std::map<std::string, std::string> variables;
        std::optional<std::string> directory;
    } cases[] = {
        {{{"XDG_CACHE_HOME", "/var/cache/ann"}, {"HOME", "/home/ann"}}, "/var/cache/ann/moonleaf"},
        {{{"HOME", "/home/ann"}}, "/home/ann/.cache/moonleaf"},
        {{{"XDG_CACHE_HOME", "cache"}, {"HOME", "/home/ann"}}, "/home/ann/.cache/moonleaf"},  // relative: ignored
        {{{"XDG_CACHE_HOME", ""}, {"HOME", ""}}, std::nullopt},
        {{{"HOME", "ann"}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const auto& c : cases) {
        testing::FakePlatform platform;
        platform.variables = c.variables;
        const std::optional<FontCache> cache =
            FontCache::in(UserCache::of_environment(platform, platform.diagnostics()));
        ASSERT_EQ(cache.has_value(), c.directory.has_value());
        if (cache) {
            EXPECT_EQ(cache->path_of(font_file, 2), *c.directory + "/font-fe00-102311-2");
        }
    }
}

// The files of a cache directory.
std::vector<fs::path> cache_files(const fs::path& directory);

// A cache of the real machine's files, in the directory XDG_CACHE_HOME names.
std::optional<UserCache> cache_in(testing::FakePlatform& platform, const fs::path& cache_home) {
    platform.variables = {{"XDG_CACHE_HOME", cache_home.string()}};
    return UserCache::of_environment(platform, platform.diagnostics());
}

TEST(ReplaceFile, WritesAFileWholeOrLeavesItAsItWas) {
    const testing::TempDir dir;
    testing::FakePlatform platform;
    std::optional<UserCache> cache = cache_in(platform, dir.path() / "new" / "deeper");
    ASSERT_TRUE(cache);
    const fs::path file = cache->path_of("cache");
    ASSERT_TRUE(cache->write("cache", "first"));
    EXPECT_EQ(testing::read_file(file), "first");
    ASSERT_TRUE(cache->write("cache", "second, longer"));
    EXPECT_EQ(testing::read_file(file), "second, longer");
    EXPECT_EQ(cache->read("cache"), "second, longer");
    // Every directory made, and the file, are the user's alone.
    for (const fs::path& made : {file.parent_path(), file.parent_path().parent_path(), dir.path() / "new"})
        EXPECT_EQ(fs::status(made).permissions() & fs::perms::all, fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // No temporary file is left beside it.
    EXPECT_EQ(cache_files(file.parent_path()), std::vector<fs::path>{file});
    EXPECT_EQ(platform.errors(), "");
}

// A cache that cannot be written is done without, and the run hears of it
// once, however many files fail: by why the directory could not be made, or
// why the file could not be put in place. A missing home keeps nothing, and
// says nothing.
TEST(ReplaceFile, ACacheThatCannotBeWrittenIsToldOfOnce) {
    const testing::TempDir dir;
    const fs::path plain = dir.write("plain", "kept");
    fs::create_directories(dir.path() / "cache" / "moonleaf" / "taken" / "inside");
    const struct {
        const char* what;
        std::map<std::string, std::string> variables;
        std::string told;
    } cases[] = {
        {"a directory below a regular file", {{"XDG_CACHE_HOME", plain.string()}},
         "moonleaf: cannot use the cache directory " + plain.string() + "/moonleaf: Not a directory\n"},
        {"a directory where the file goes", {{"XDG_CACHE_HOME", (dir.path() / "cache").string()}},
         "moonleaf: cannot write the cache file " + (dir.path() / "cache" / "moonleaf" / "taken").string() +
             ": Is a directory\n"},
        {"a missing home", {{"HOME", (dir.path() / "no-home").string()}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::FakePlatform platform;
        platform.variables = c.variables;
        std::optional<UserCache> cache = UserCache::of_environment(platform, platform.diagnostics());
        ASSERT_TRUE(cache);
        EXPECT_FALSE(cache->write("taken", "lost"));
        std::optional<UserCache> copy = cache;  // the copies share one word
        EXPECT_FALSE(copy->write("taken", "lost again"));
        EXPECT_EQ(platform.errors(), c.told);
    }
    EXPECT_EQ(testing::read_file(plain), "kept");
    EXPECT_FALSE(fs::exists(dir.path() / "no-home"));
    EXPECT_TRUE(fs::is_directory(dir.path() / "cache" / "moonleaf" / "taken" / "inside"));
}


std::vector<fs::path> cache_files(const fs::path& directory) {
    std::vector<fs::path> files;
    if (!fs::exists(directory)) return files;
    for (const auto& entry : fs::directory_iterator(directory)) files.push_back(entry.path());
    return files;
}

// A fixed time, so that PDF documents of different runs may be the same bytes.
std::string run_with(const std::vector<std::string>& arguments, std::map<std::string, std::string> environment) {
    testing::RunOptions options;
    options.environment = std::move(environment);
    options.environment["SOURCE_DATE_EPOCH"] = "1798761600";
    const testing::RunResult result = testing::run_moonleaf(arguments, options);
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    return result.out;
}

TEST(FontCacheRuns, WriteTheSameBytesWithTheCacheWithoutItAndWhereItCannotBeWritten) {
    SKIP_WITHOUT_CJK_FONT();
    const std::vector<std::vector<std::string>> documents = {
        {"-p", "-y", "2025", "-m", "10", "-f", testing::cjk_font_file},
        {"-l", "-y", "2025", "-m", "10", "-f", testing::cjk_font_file},
        {"-P", "-y", "2025", "-m", "10", "-f", testing::cjk_font_file},
        {"-P", "-d", "0", "-y", "2025", "-m", "2", "-f", testing::cjk_font_file + ":Noto Sans CJK TC"},
    };
    for (const auto& arguments : documents) {
        SCOPED_TRACE(arguments[0] + " " + arguments.back());
        const testing::TempDir dir;
        const std::string without = run_with(arguments, {});
        const fs::path cache = dir.path() / "cache";
        const std::string cold = run_with(arguments, {{"XDG_CACHE_HOME", cache.string()}});
        ASSERT_EQ(cache_files(cache / "moonleaf").size(), 1u);
        const fs::path file = cache_files(cache / "moonleaf").front();
        const std::string warm = run_with(arguments, {{"XDG_CACHE_HOME", cache.string()}});
        EXPECT_TRUE(without == cold && cold == warm);
        // A cache from HOME, where XDG_CACHE_HOME is not set.
        EXPECT_TRUE(run_with(arguments, {{"HOME", dir.path().string()}}) == without);
        EXPECT_EQ(cache_files(dir.path() / ".cache" / "moonleaf").size(), 1u);

        // A damaged or foreign file in its place is not used, and is replaced.
        const std::string whole = testing::read_file(file);
        std::string flipped = whole;
        flipped[flipped.size() / 2] ^= 0x10;
        for (const std::string& damaged : {whole.substr(0, whole.size() / 2), std::string(whole.size(), 'x'),
                                           std::string("MLFC"), flipped}) {
            dir.write("cache/moonleaf/" + file.filename().string(), damaged);
            EXPECT_TRUE(run_with(arguments, {{"XDG_CACHE_HOME", cache.string()}}) == without);
            EXPECT_EQ(testing::read_file(file).substr(0, 4), "MLFC");
            EXPECT_GT(testing::read_file(file).size(), whole.size() / 2);
        }

        // A file whose checksum is right but whose rasters hang from INT_MIN:
        // those are read from the font again, and the file is rewritten.
        if (const std::string forged = with_raster_tops(whole, std::numeric_limits<std::int32_t>::min());
            forged != whole) {
            dir.write("cache/moonleaf/" + file.filename().string(), forged);
            EXPECT_TRUE(run_with(arguments, {{"XDG_CACHE_HOME", cache.string()}}) == without);
            EXPECT_NE(testing::read_file(file), forged);
            EXPECT_TRUE(run_with(arguments, {{"XDG_CACHE_HOME", cache.string()}}) == without);
        }

        // A cache directory that cannot be made: the run goes on without it,
        // and says so once, with times (which need no cache) or without.
        dir.write("plain-file", "");
        std::vector<std::string> with_times = arguments;
        with_times.insert(with_times.begin(), "-T");
        testing::RunOptions options;
        options.environment = {{"SOURCE_DATE_EPOCH", "1798761600"},
                               {"XDG_CACHE_HOME", (dir.path() / "plain-file").string()}};
        EXPECT_TRUE(testing::run_moonleaf(arguments, options).out == without);
        const testing::RunResult unkept = testing::run_moonleaf(with_times, options);
        EXPECT_EQ(unkept.status, 0);
        EXPECT_EQ(unkept.err, "moonleaf: cannot use the cache directory " + (dir.path() / "plain-file").string() +
                                  "/moonleaf: Not a directory\n");
        EXPECT_TRUE(unkept.out == run_with(with_times, {}));
    }
}

}  // namespace
}  // namespace moonleaf
