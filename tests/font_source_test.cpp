// Opening a font as -f names it (a file, a face by index or family name, the
// simplified face of a collection by default) and what is read from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "fonts/font_source.h"
#include "support/cjk_font.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::cjk_font_file;

std::string family_opened(const std::string& name) {
    FontOrError font = testing::open_font(name);
    if (auto* opened = std::get_if<std::unique_ptr<FontSource>>(&font)) return (*opened)->family();
    return "error: " + std::get<std::string>(font);
}

TEST(FontSource, ChoosesTheFaceNamedOrTheSimplifiedOne) {
    SKIP_WITHOUT_CJK_FONT();
    const struct {
        std::string name, family;
    } cases[] = {
        {cjk_font_file, "Noto Sans CJK SC"},
        {cjk_font_file + ":Noto Sans CJK TC", "Noto Sans CJK TC"},
        {cjk_font_file + ":2", "Noto Sans CJK SC"},
        {cjk_font_file + ":0", "Noto Sans CJK JP"},
    };
    for (const auto& c : cases) EXPECT_EQ(family_opened(c.name), c.family) << c.name;
}

TEST(FontSource, TellsWhyAFontCannotBeUsed) {
    const std::string latin_only = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    struct Case {
        std::string name, error;
    };
    std::vector<Case> cases = {
        {"/nonexistent/font.ttc", "error: cannot read font /nonexistent/font.ttc"},
        {MOONLEAF_SOURCE_DIR "/README.md", "error: cannot read font " MOONLEAF_SOURCE_DIR "/README.md"},
        {MOONLEAF_SOURCE_DIR, "error: cannot read font " MOONLEAF_SOURCE_DIR},  // only regular files are read
    };
    // A FIFO is never opened, so the run never waits for a writer.
    const testing::TempDir dir;
    const std::string fifo = (dir.path() / "font.ttc").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({fifo, "error: cannot read font " + fifo});
    if (testing::cjk_font_installed()) {
        cases.push_back({cjk_font_file + ":99", "error: font " + cjk_font_file + " has no face 99"});
        cases.push_back({cjk_font_file + ":Nonesuch", "error: font " + cjk_font_file + " has no face Nonesuch"});
    }
    if (std::filesystem::exists(latin_only))
        cases.push_back({latin_only, "error: font " + latin_only + " has no Chinese characters"});
    for (const Case& c : cases) EXPECT_EQ(family_opened(c.name), c.error) << c.name;
}

// 一 is one horizontal stroke: a closed contour inside the em, a full em wide.
TEST(FontSource, ReadsOutlinesInThousandthsOfTheEmAndRastersAtTheSizeAsked) {
    SKIP_WITHOUT_CJK_FONT();
    FontOrError opened = testing::open_font(cjk_font_file);
    const FontSource& font = *std::get<std::unique_ptr<FontSource>>(opened);
    EXPECT_EQ(font.descent(), 120);

    const CharacterOutline one = font.outline(U'一');
    EXPECT_EQ(one.advance, 1000);
    ASSERT_FALSE(one.steps.empty());
    EXPECT_EQ(one.steps.front().kind, OutlineStep::Kind::move);
    EXPECT_GT(one.box[0], 0);
    EXPECT_LT(one.box[2], 1000);
    EXPECT_GT(one.box[1], 300);  // a stroke across the middle
    EXPECT_LT(one.box[3], 500);
    // 月 has curves: FreeType's cubic pieces come through as they are.
    const CharacterOutline moon = font.outline(U'月');
    EXPECT_TRUE(std::any_of(moon.steps.begin(), moon.steps.end(),
                            [](const OutlineStep& s) { return s.kind == OutlineStep::Kind::curve; }));

    for (const int size : {24, 60, 150}) {
        const CharacterRaster r = font.raster(U'月', size);
        EXPECT_EQ(r.advance, size);
        EXPECT_GT(r.width, size / 2);
        EXPECT_LE(r.width, size);
        EXPECT_LE(r.top, size);
        EXPECT_EQ(r.bits.size(), static_cast<std::size_t>(r.row_bytes() * r.height));
        EXPECT_NE(std::count(r.bits.begin(), r.bits.end(), 0), static_cast<long>(r.bits.size()));
    }
}

}  // namespace
}  // namespace moonleaf
