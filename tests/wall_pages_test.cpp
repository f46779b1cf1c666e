// The sizes of a wall calendar's month pages, legible from across a room:
// with "Style: wall" or a font, notes of 9 points and lunar text of at least
// 4 mm on A4, in proportion on the other sheets, every text inside its cell,
// and a key a resource file gives still its own; without either, the
// classic sizes.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "driver/main_routine.h"
#include "driver/run_pages.h"
#include "driver/run_settings.h"
#include "layouts/month_page.h"
#include "layouts/page_context.h"
#include "support/cjk_font.h"
#include "support/fake_platform.h"
#include "support/recording_device.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::DeviceCall;
using testing::Op;

// The run the command line and its resource files make, as main reads it.
Run read_run_of(std::vector<std::string> words) {
    testing::FakePlatform platform;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    RunOrEnd read = read_run(static_cast<int>(words.size()), argv.data(), platform, platform.diagnostics());
    EXPECT_TRUE(std::holds_alternative<Run>(read)) << platform.errors();
    EXPECT_EQ(platform.errors().find("Style"), std::string::npos) << platform.errors();
    return std::holds_alternative<Run>(read) ? std::move(std::get<Run>(read)) : Run{};
}

struct Look {
    const char* name;
    std::string keys;  // of a resource file
    bool font;         // -f with the CJK font
};

TEST(WallPages, LegibleSizesWithAStyleOrAFontAndClassicOnesWithout) {
    SKIP_WITHOUT_CJK_FONT();
    const struct {
        const char* paper;
        Look look;
        int note_points, glyph_dots, chinese_dx, chinese_dy;
    } cases[] = {
        // The classic sizes, which the documents without a font keep.
        {"A4", {"classic", "", false}, 8, 24, 149, 276},
        {"A4", {"font but classic", "Style: classic\n", true}, 8, 24, 149, 276},
        // Legible from across a room: 9 points and 48 dots (4.1 mm) on A4, and
        // in proportion to the sheet's short side elsewhere.
        {"A4", {"wall", "Style: wall\n", false}, 9, 48, 140, 249},
        {"A4", {"font", "", true}, 9, 48, 140, 249},
        {"A3", {"wall", "Style: WALL\n", false}, 13, 68, 140, 249},
        {"A3", {"font", "", true}, 13, 68, 140, 249},
        {"Letter", {"wall", "Style: wall\n", false}, 9, 49, 140, 249},
        {"Legal", {"font", "", true}, 9, 49, 140, 249},
        // Keys given win over the style's defaults, in any order.
        {"A4", {"keys", "mc.cfs: 60\nmc.cy: 55\nStyle: wall\n", false}, 9, 60, 140, 183},
        {"A4", {"keys", "Style: wall\nmc.cx: 40\n", false}, 9, 48, 166, 249},
    };
    const std::string font = testing::cjk_font_file;
    for (const auto& c : cases) {
        testing::TempDir dir;
        const std::string ini = dir.write("look.ini", std::string("Paper: ") + c.paper + "\n" + c.look.keys).string();
        const std::string notes = dir.write("notes.ini", "09/08 Auntie Lan (born on Mid-Autumn)\n"
                                                         "09/09 二十四节气二十四节气二十四节气\n"
                                                         "09/10 奶奶生日 Grandma's birthday\n"
                                                         "09/11 Grandpa\n09/12 Tea\n09/13 Walk\n")
                                      .string();
        std::vector<std::string> words = {"moonleaf", "-P", "-y", "2027", "-m", "9", "-r", ini, "-r", notes};
        // A day with more notes than its cell has lines, one a file: its
        // lines reach the top of the room.
        for (int i = 0; i < 8; ++i) {
            words.push_back("-r");
            words.push_back(dir.write("crowd" + std::to_string(i) + ".ini", "09/14 Crowd " + std::to_string(i) + "\n"));
        }
        if (c.look.font) words.insert(words.end(), {"-f", font});
        const moonleaf::Run run = read_run_of(words);
        const std::string what = std::string(c.paper) + " " + c.look.name;
        const RunSettings& s = run.settings;
        EXPECT_EQ(s.note_size, c.note_points) << what;
        EXPECT_EQ(s.glyph_size, c.glyph_dots) << what;
        EXPECT_EQ(s.chinese_dx, c.chinese_dx) << what;
        EXPECT_EQ(s.chinese_dy, c.chinese_dy) << what;
        if (run.years.empty()) continue;

        // What the month page draws: the notes at that size, inside their
        // cells and under the day number and the lunar text; the lunar text
        // clear of the cell above.
        testing::RecordingDevice device;
        const PageLayout& layout = s;
        print_month_page(device, PageContext{s, run.font.get()}, {month_days(2027, 9, *run.years[0].notes)});
        // September 2027 from Sunday fills five rows: a wall calendar's share
        // the grid's height, the number and lunar text as far under the top.
        CellLayout cells = layout.month_cells();
        if (layout.wall_pages) {
            cells.rows = 5;
            cells.size.height = 6 * cells.size.height / 5;
            cells.date_dy += cells.size.height - layout.month_cells().size.height;
            cells.chinese_dy += cells.size.height - layout.month_cells().size.height;
        }
        EXPECT_EQ(layout.wall_pages, c.note_points != 8) << what;
        const int note_dots = s.note_size * 300 / 72;
        int notes_seen = 0;
        for (const DeviceCall& call : device.calls()) {
            // From the grid's lower-left corner, the origin of the calls.
            const int x = call.x, y = call.y;
            const int left = x / cells.size.width * cells.size.width, bottom = y / cells.size.height * cells.size.height;
            const bool small_months = y < cells.size.height && x >= 5 * cells.size.width;
            if (x < 0 || y < 0 || y >= cells.rows * cells.size.height || small_months) continue;
            if (call.op == Op::move_to) {
                EXPECT_LE(y - bottom + s.glyph_size, cells.size.height - 16) << what << " lunar text at " << x;
                continue;
            }
            const bool note = (call.op == Op::draw_text && call.size == s.note_size) ||
                              (call.op == Op::font_text && call.size == note_dots);
            if (!note) continue;
            ++notes_seen;
            EXPECT_GE(y - bottom, 10) << what;
            EXPECT_LE(y - bottom + note_dots, std::min(cells.date_dy, cells.chinese_dy)) << what;
            EXPECT_EQ(x - left, 10) << what;
        }
        EXPECT_GE(notes_seen, 6) << what;
    }
}

// "Style:" takes wall or classic; another word is told, with its line.
TEST(WallPages, StyleWordsAreChecked) {
    testing::TempDir dir;
    const std::string ini = dir.write("look.ini", "Style: poster\n").string();
    const testing::RunResult run = testing::run_moonleaf({"-P", "-y", "2027", "-m", "9", "-r", ini, "-o", "out.pdf"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "moonleaf: " + ini + ":1: Style must be wall or classic\n");
}

}  // namespace
}  // namespace moonleaf
