/*
 * Draws the year page into a recording device and checks the recorded calls, so no printer
 * language is involved. Each test builds twelve months with months_of_year, passes them to
 * draw_year_page with a style, and then searches the recorder's calls. Calls carry an origin as
 * well as their own coordinates, and the tests tell the months apart by that origin. The tests
 * share one constant style, and the one that needs other positions changes a copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "notes/day_notes.h"
#include "calendar/gregorian.h"
#include "calendar/month_names.h"
#include "devices/drawing_device.h"
#include "layouts/year_page.h"
#include "support/day_notes_by_hand.h"
#include "support/recording_device.h"

namespace moonleaf {
namespace {

using testing::DeviceCall;
using testing::Op;
using testing::RecordingDevice;

const RunStyle layout;

struct Origin {
    int x, y;
};

// Months run four to a row from the top left, with y growing upwards. July (m = 7) gives column 6
// % 4 = 2 and row 6 / 4 = 1, so it lies two steps right and 1250 - 625 = 625 above the page's
// corner. September, the bottom-left month, lies on the corner itself.
Origin month_origin(int m) {
    return {layout.year_page_x + (m - 1) % 4 * layout.year_page_step, layout.year_page_y + 1250 - (m - 1) / 4 * 625};
}

// Coordinates inside a month repeat in all twelve, so only the origin shows which month a call
// belongs to.
bool drawn_at(const DeviceCall& c, Origin o) { return c.origin_x == o.x && c.origin_y == o.y; }

TEST(YearPage, OneLandscapePageOfTwelveMonths) {
    RecordingDevice recorder;
    draw_year_page(recorder, PageContext{layout}, months_of_year(2001, DayNotes{}));
    ASSERT_EQ(recorder.page_structure_faults(), "");
    const auto pages = recorder.pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].landscape, 1);
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const Origin o = month_origin(m);
        const auto title = testing::texts_equal(recorder.calls(), std::string(month_names[m]) + "   2001");
        // Must stop the test on failure, since title[0] is read next.
        ASSERT_EQ(title.size(), 1u);
        EXPECT_TRUE(drawn_at(title[0], o)) << title[0].origin_x << "," << title[0].origin_y;
        EXPECT_EQ(title[0].x, 2 * 104);
        EXPECT_EQ(title[0].y, 6 * 83 + 58);
        EXPECT_EQ(title[0].size, 12);
        // The grid of each month: 7 row lines and 8 column lines.
        int rows = 0, columns = 0;
        for (const DeviceCall& c : recorder.calls()) {
            if (c.op != Op::fill_box || !drawn_at(c, o)) continue;
            // Each comparison adds 0 or 1. A full line spans 7 columns of 104 (728) or 6 rows of
            // 83 (498), and is 2 thick.
            rows += c.x == 0 && c.w == 728 && c.h == 2;
            columns += c.y == 0 && c.w == 2 && c.h == 498;
        }
        EXPECT_EQ(rows, 7);
        EXPECT_EQ(columns, 8);
    }
}

TEST(YearPage, EveryEmptyCellShadedAndNoNotes) {
    const int july4 = note_slot(7, 4);
    DayNotes notes;
    testing::add_note(notes, 7, 4, {"Independence Day", true});
    notes.holiday[static_cast<std::size_t>(july4)] = 1;
    testing::add_note(notes, 1, 6, {"Epiphany", false});
    RecordingDevice recorder;
    draw_year_page(recorder, PageContext{layout}, months_of_year(2001, notes));
    const auto& calls = recorder.calls();
    for (int m = 1; m <= 12; ++m) {
        SCOPED_TRACE(m);
        const Origin o = month_origin(m);
        // Row 5, columns 5 and 6 never hold a day and are shaded here.
        for (int column : {5, 6}) {
            // A 31-day month starting in the last column fills cells 6 to 36, so row 5 uses
            // columns 0 and 1 at most. That row is the bottom one, hence y == 0.
            const bool shaded = std::any_of(calls.begin(), calls.end(), [&](const DeviceCall& c) {
                return c.op == Op::shade_box && drawn_at(c, o) && c.x == column * 104 && c.y == 0 && c.w == 104 &&
                       c.h == 83;
            });
            EXPECT_TRUE(shaded) << "column " << column;
        }
    }
    for (const DeviceCall& c : calls) {
        if (c.op != Op::draw_text) continue;
        EXPECT_NE(c.text, "Independence Day");
        EXPECT_NE(c.text, "Epiphany");
        // Day numbers are bold; no small calendars of neighbouring months.
        if (c.size == 8) {
            EXPECT_EQ(c.weight, 3) << c.text;
        }
        // Only the holiday of the notes is outlined: 4 July 2001, a Wednesday.
        if (c.outline == 1) {
            EXPECT_EQ(c.text, "4");
            EXPECT_TRUE(drawn_at(c, month_origin(7)));
        }
    }
    // The loop above would also pass with nothing outlined; the count makes sure the 4 is there,
    // and once.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const DeviceCall& c) { return c.outline == 1; }), 1);
}

// The position and step go into the style; year_x and signature_x are the results expected,
// measured from the corner (x, y).
struct Closing {
    int x, y, step;
    int year_x, signature_x;
};

// The year in large type over the top row and the signature under the bottom
// row, both from the corner of the bottom-left month.
TEST(YearPage, YearAndSignatureEndThePage) {
    // Both results follow the step: the year is at 2 * step - 225 (1584 - 225 = 1359, 1400 - 225 =
    // 1175) and the signature at 4 * step - 218 (3168 - 218 = 2950, 2800 - 218 = 2582).
    const Closing cases[] = {{250, 175, 792, 1359, 2950}, {100, 60, 700, 1175, 2582}};
    for (const Closing& c : cases) {
        SCOPED_TRACE(c.step);
        RunStyle moved = layout;
        moved.year_page_x = static_cast<std::int16_t>(c.x);
        moved.year_page_y = static_cast<std::int16_t>(c.y);
        moved.year_page_step = static_cast<std::int16_t>(c.step);
        RecordingDevice recorder;
        draw_year_page(recorder, PageContext{moved}, months_of_year(2006, DayNotes{}));
        const auto& calls = recorder.calls();
        // The indexes below count back from the end and would wrap round on a shorter list.
        ASSERT_GE(calls.size(), 3u);
        const DeviceCall& year = calls[calls.size() - 3];
        const DeviceCall& signature = calls[calls.size() - 2];
        EXPECT_EQ(calls.back().op, Op::end_page);
        EXPECT_EQ(year.text, "2006");
        EXPECT_EQ(year.x, c.year_x);
        EXPECT_EQ(year.y, 1925);
        EXPECT_EQ(year.size, 40);
        EXPECT_EQ(year.weight, 3);
        EXPECT_EQ(signature.text, "Moonleaf,1993");
        EXPECT_EQ(signature.x, c.signature_x);
        // Negative because the signature lies below the corner: with y = 175 it stands at 150 on
        // the page.
        EXPECT_EQ(signature.y, -25);
        EXPECT_EQ(signature.size, 6);
        EXPECT_EQ(signature.weight, 0);
        for (const DeviceCall* t : {&year, &signature}) {
            EXPECT_EQ(t->origin_x, c.x);
            EXPECT_EQ(t->origin_y, c.y);
        }
        // January's grid is placed from the same corner.
        EXPECT_TRUE(drawn_at(testing::texts_equal(calls, "January   2006").at(0), {c.x, c.y + 1250}));
    }
}

}  // namespace
}  // namespace moonleaf
