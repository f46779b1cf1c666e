// Opening a font as -f names it (a file, a face by index or family name, the
// simplified face of a collection by default) and what is read from it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fonts/face_choice.h"
#include "fonts/font_source.h"
#include "support/cjk_font.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::cjk_font_file;

std::string family_opened(const std::string& name, ChineseScript script = ChineseScript::simplified) {
    FontOrError font = testing::open_font(name, script);
    if (auto* opened = std::get_if<std::unique_ptr<FontSource>>(&font)) return (*opened)->family();
    return "error: " + std::get<std::string>(font);
}

// Debian's collection holds the faces JP, KR, SC, TC and HK, in that order.
TEST(FontSource, ChoosesTheFaceNamedOrThatOfTheScript) {
    SKIP_WITHOUT_CJK_FONT();
    constexpr auto simplified = ChineseScript::simplified;
    constexpr auto traditional = ChineseScript::traditional;
    const struct {
        std::string name;
        ChineseScript script;
        std::string family;
    } cases[] = {
        {cjk_font_file, simplified, "Noto Sans CJK SC"},
        {cjk_font_file, traditional, "Noto Sans CJK TC"},
        // A face named wins over the script's.
        {cjk_font_file + ":Noto Sans CJK TC", simplified, "Noto Sans CJK TC"},
        {cjk_font_file + ":Noto Sans CJK SC", traditional, "Noto Sans CJK SC"},
        {cjk_font_file + ":Noto Sans CJK HK", traditional, "Noto Sans CJK HK"},
        {cjk_font_file + ":2", traditional, "Noto Sans CJK SC"},
        {cjk_font_file + ":0", simplified, "Noto Sans CJK JP"},
        {cjk_font_file + ":0", traditional, "Noto Sans CJK JP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(family_opened(c.name, c.script), c.family)
            << c.name << (c.script == traditional ? ", traditional" : ", simplified");
}

TEST(FaceOfScript, TakesTheRegionOfTheScriptElseTheFirstFace) {
    const std::vector<std::string> noto = {"Noto Sans CJK JP", "Noto Sans CJK KR", "Noto Sans CJK SC",
                                           "Noto Sans CJK TC", "Noto Sans CJK HK"};
    const std::vector<std::string> hong_kong = {"Noto Serif CJK JP", "Noto Serif CJK HK", "Noto Serif CJK SC"};
    const std::vector<std::string> japanese = {"Source Han Sans", "Source Han Sans K"};
    const struct {
        const std::vector<std::string>* families;
        ChineseScript script;
        std::size_t face;
    } cases[] = {
        {&noto, ChineseScript::simplified, 2},
        {&noto, ChineseScript::traditional, 3},
        {&hong_kong, ChineseScript::traditional, 1},  // no TC face: the HK one
        {&hong_kong, ChineseScript::simplified, 2},
        {&japanese, ChineseScript::simplified, 0},
        {&japanese, ChineseScript::traditional, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(face_of_script(*c.families, c.script), c.face) << c.families->front();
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
