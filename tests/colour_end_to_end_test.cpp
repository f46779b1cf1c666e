// Colour: red: the marked numbers of the pages (Sundays, Saturdays and
// holidays) and the notes of those days print in red, in PostScript through
// Ghostscript and in PCL through the reader; a printer without colour prints
// them as solid dark numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/cjk_font.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::DotBox;
using testing::PageOrientation;
using testing::PixelCounts;
using testing::read_pcl;
using testing::RunResult;

// May 2027 begins on a Saturday; the 5th, a Wednesday, is a holiday with a note.
const std::string notes_file = "05/05* Children's Day\n05/06 Dentist\n";

RunResult run_may(const std::string& mode, bool red, const std::string& month = "5",
                  const std::vector<std::string>& more = {}, const std::string& notes = notes_file) {
    testing::RunOptions options;
    options.files = {{"notes.ini", notes}, {"colour.ini", red ? "Colour: red\n" : "Colour: none\n"}};
    std::vector<std::string> arguments = {mode, "-y", "2027", "-m", month, "-r", "notes.ini", "-r", "colour.ini"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return testing::run_moonleaf(arguments, options);
}

// The day number of the month page's cell, and the note at its foot.
DotBox number_box(int row, int column) { return {300 + 416 * column + 12, 100 + 333 * (5 - row) + 249, 70, 75}; }
DotBox note_box(int row, int column) { return {300 + 416 * column + 10, 100 + 333 * (5 - row) + 8, 300, 30}; }

struct Cell {
    const char* what;
    int row, column;
    bool red;
};
constexpr Cell cells[] = {
    {"Saturday 1", 0, 6, true}, {"Sunday 2", 1, 0, true},    {"Monday 3", 1, 1, false},
    {"holiday 5", 1, 3, true},  {"Thursday 6", 1, 4, false}, {"Sunday 30", 5, 0, true},
};

TEST(Colour, PostScriptNumbersOfMarkedDaysAndTheirNotesAreSolidRed) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const RunResult run = run_may("-p", true);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto colour = testing::render_postscript(run.out, {.dpi = 100, .colour = true});
    ASSERT_TRUE(colour.run.clean()) << colour.run.messages;
    const auto grey = testing::render_postscript(run.out, 300);
    const auto outlined = testing::render_postscript(run_may("-p", false).out, 300);
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.what);
        const PixelCounts number = colour.pages.at(0).count(number_box(c.row, c.column), PageOrientation::landscape);
        const PixelCounts note = colour.pages.at(0).count(note_box(c.row, c.column), PageOrientation::landscape);
        EXPECT_GT(number.dark, number.total / 8);  // a solid number, in red or black
        if (c.red) {
            EXPECT_GT(number.red, number.dark * 3 / 4);
        } else {
            EXPECT_EQ(number.red, 0);
        }
        if (c.column == 3) {
            EXPECT_GT(note.red, 0);  // the holiday's note
        }
        if (c.column == 4) {
            EXPECT_GT(note.dark, 0);  // the Dentist's, in black
            EXPECT_EQ(note.red, 0);
        }
        // Without colour the red prints as dark as black does; an outline
        // is far paler.
        const PixelCounts printed = grey.pages.at(0).count(number_box(c.row, c.column), PageOrientation::landscape);
        const PixelCounts thin = outlined.pages.at(0).count(number_box(c.row, c.column), PageOrientation::landscape);
        EXPECT_GT(printed.dark, printed.total / 8);
        if (c.red) {
            EXPECT_LT(thin.dark * 3, printed.dark);
        }
    }
    EXPECT_EQ(outlined.pages.at(0).count({0, 0, 3507, 2475}, PageOrientation::landscape).red, 0);
}

// A note in Chinese is drawn from the font, and takes its day's ink as a
// Latin note does: red on the holiday, black on an ordinary day. PCL draws a
// red character as red rules, since its rasters print in black only.
TEST(Colour, ChineseNotesFromTheFontTakeTheirDaysInk) {
    SKIP_WITHOUT_CJK_FONT();
    const auto page = [](const std::string& notes) {
        const RunResult run = run_may("-l", true, "5", {"-f", testing::cjk_font_file}, notes);
        EXPECT_EQ(run.status, 0) << run.err;
        const testing::PclDocument doc = read_pcl(run.out);
        EXPECT_TRUE(doc.ok()) << doc.error;
        return doc.pages.at(0);
    };
    const auto red_boxes = [](const testing::PclPage& p) {
        int red = 0;
        for (const testing::PclBox& box : p.boxes) red += box.red;
        return red;
    };
    const testing::PclPage red_page = page("05/05* 儿童节\n05/06 看牙医\n");
    const testing::PclPage black_page = page("05/05 儿童节\n05/06 看牙医\n");  // Wednesday, no holiday
    EXPECT_GT(red_boxes(red_page), 20);
    EXPECT_EQ(red_boxes(black_page), 0);
    // The rules cover the dots the raster does: the pages paint alike.
    EXPECT_TRUE(red_page.dots == black_page.dots);

    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const RunResult run = run_may("-p", true, "5", {"-f", testing::cjk_font_file}, "05/05* 儿童节\n05/06 看牙医\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto colour = testing::render_postscript(run.out, {.dpi = 100, .colour = true});
    ASSERT_TRUE(colour.run.clean()) << colour.run.messages;
    const PixelCounts holiday = colour.pages.at(0).count(note_box(1, 3), PageOrientation::landscape);
    const PixelCounts ordinary = colour.pages.at(0).count(note_box(1, 4), PageOrientation::landscape);
    EXPECT_GT(holiday.dark, 0);
    EXPECT_GT(holiday.red, holiday.dark * 3 / 4);
    EXPECT_GT(ordinary.dark, 0);
    EXPECT_EQ(ordinary.red, 0);
}

TEST(Colour, PclPrintsTheSameNumbersAndNotesInTheRedPaletteAndComesBackToBlack) {
    const auto red_texts = [](const RunResult& run) {
        const testing::PclDocument doc = read_pcl(run.out, {.paint = false});
        EXPECT_TRUE(doc.ok()) << doc.error;  // boxes and rasters are all black
        std::vector<std::string> red;
        for (const testing::PclPage& page : doc.pages)
            for (const testing::PclText& text : page.texts)
                if (text.red) red.push_back(text.text);
        return red;
    };
    const RunResult month = run_may("-l", true);
    ASSERT_EQ(month.status, 0) << month.err;
    // Every Saturday and Sunday of May 2027, the holiday and its note.
    EXPECT_EQ(red_texts(month), (std::vector<std::string>{"1", "2", "5", "Children's Day", "8", "9", "15", "16", "22",
                                                          "23", "29", "30"}));
    // The year page marks holidays only.
    EXPECT_EQ(red_texts(run_may("-l", true, "13")), (std::vector<std::string>{"5"}));
    const RunResult plain = run_may("-l", false);
    EXPECT_TRUE(red_texts(plain).empty());
    EXPECT_EQ(plain.out.find("\x1b*r3U"), std::string::npos);
    EXPECT_EQ(plain.out.find("\x1b*v1S"), std::string::npos);
}

// Desk pages mark no numbers: colour changes none of their drawing.
TEST(Colour, DeskPagesDrawAlike) {
    testing::RunOptions options;
    options.files = {{"colour.ini", "Colour: red\n"}};
    const RunResult red = testing::run_moonleaf({"-l", "-d", "0", "-y", "2027", "-m", "5", "-r", "colour.ini"}, options);
    const RunResult plain = testing::run_moonleaf({"-l", "-d", "0", "-y", "2027", "-m", "5"});
    EXPECT_EQ(red.out, plain.out);
}

}  // namespace
}  // namespace moonleaf
