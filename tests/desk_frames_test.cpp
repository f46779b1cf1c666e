/*
 * Checks the ruled frames of the desk page kinds stroke by stroke, without printing a page. Every
 * test draws a frame into a recording device and works on the list of calls, taking its order as
 * the drawing order. Texts are counted first, then the lines of each block are measured, and
 * labels are tied to lines by position. Coordinates are dots with y growing upwards, so a block's
 * top is larger than its bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "layouts/desk_frames.h"
#include "layouts/page_kind.h"
#include "support/recording_device.h"

namespace moonleaf {
namespace {

using testing::DeviceCall;
using testing::Op;
using testing::RecordingDevice;

// A fresh recorder for each call, so the first and last entries belong to this frame alone.
std::vector<DeviceCall> frame_calls(PageKind kind) {
    RecordingDevice recorder;
    draw_desk_frame(recorder, kind);
    return recorder.calls();
}

// The length is tested first because substr(2) throws on a string shorter than two characters. The
// two leading characters go unchecked here; a wrong hour shows up when the counts are compared.
bool is_hour_label(const std::string& t) { return t.size() == 5 && t.substr(2) == ".00"; }

struct FrameLabels {
    PageKind kind;
    std::vector<std::string> hours;  // every hour label appears once per full block
    int full_blocks;
    // Totals over the whole frame, not per block. For desk_thu_sun, 4 P.M. fit one in each of the
    // two full and two short blocks, and 2 A.M. one in each short block.
    int am_labels;
    int pm_labels;
    std::vector<std::string> day_names;  // in drawing order
};

TEST(DeskFrame, LabelsOfEachFrame) {
    const std::vector<std::string> eight_to_six = {"08.00", "09.00", "10.00", "11.00", "12.00", "13.00",
                                                   "14.00", "15.00", "16.00", "17.00", "18.00"};
    const std::vector<std::string> nine_to_five = {"09.00", "10.00", "11.00", "12.00", "13.00",
                                                   "14.00", "15.00", "16.00", "17.00"};
    const FrameLabels cases[] = {
        {PageKind::desk_mon_wed, eight_to_six, 3, 0, 3, {"Monday", "Tuesday", "Wednesday"}},
        {PageKind::desk_thu_sun, eight_to_six, 2, 2, 4, {"Thursday", "Saturday", "Friday", "Sunday"}},
        {PageKind::desk_week, nine_to_five, 5, 2, 2, {"Thursday", "Saturday", "Friday", "Sunday", "Monday", "Tuesday", "Wednesday"}},
    };
    for (const FrameLabels& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        std::map<std::string, int> hours;
        int am = 0, pm = 0, heads = 0;
        std::vector<std::string> names;
        for (const DeviceCall& call : frame_calls(c.kind)) {
            if (call.op != Op::draw_text) continue;
            // The font size tells the texts apart: 12 is a day name, and whatever else is written
            // must be 8. The continue keeps the names out of the label checks below.
            if (call.size == 12) {
                EXPECT_EQ(call.weight, 3) << call.text;
                names.push_back(call.text);
                continue;
            }
            EXPECT_EQ(call.size, 8) << call.text;
            EXPECT_EQ(call.weight, 0) << call.text;
            EXPECT_EQ(call.outline, 0) << call.text;
            if (is_hour_label(call.text)) ++hours[call.text];
            else if (call.text == "A.M.") ++am;
            else if (call.text == "P.M.") ++pm;
            else if (call.text == "APPOINTMENT" || call.text == "NOTES") ++heads;
            else ADD_FAILURE() << "unexpected label " << call.text;
        }
        // Comparing whole maps catches a missing hour, a strange one and a wrong count at once:
        // for desk_mon_wed, eleven keys that each hold 3.
        std::map<std::string, int> expected_hours;
        for (const std::string& h : c.hours) expected_hours[h] = c.full_blocks;
        EXPECT_EQ(hours, expected_hours);
        EXPECT_EQ(am, c.am_labels);
        EXPECT_EQ(pm, c.pm_labels);
        // Each column of blocks has one pair of heads, and the week frame has two columns side by
        // side.
        EXPECT_EQ(heads, c.kind == PageKind::desk_week ? 4 : 2);
        EXPECT_EQ(names, c.day_names);
    }
}

// A block: its top line, its day, and how many rows are ruled below it.
struct Block {
    const char* day;
    int left, top, bottom;
    // Counts only the thin lines strictly between top and bottom. Monday of desk_week has them
    // from 1848 down to 1386 in steps of 66, which makes 8; the next step, 1320, is Tuesday's
    // thick top.
    int ruled_rows;
};

// One column of blocks. desk_week has two columns and so appears twice, with left 0 and left 1500.
// The thick width reaches from the left edge to the end of the notes: 330 + 1020 = 1350.
struct FrameBlocks {
    PageKind kind;
    int pitch;
    int appointment_width, notes_x, notes_width, thick_width, day_name_x;
    std::vector<Block> blocks;
};

// Every row line is split in two parts, the appointment and the notes column;
// the thick top lines span both.
TEST(DeskFrame, RulesOfEachBlock) {
    const FrameBlocks cases[] = {
        {PageKind::desk_mon_wed, 62, 600, 650, 1425, 2075, 1500,
         {{"Monday", 0, 3000, 2000, 14}, {"Tuesday", 0, 2000, 1000, 14}, {"Wednesday", 0, 1000, 0, 14}}},
        {PageKind::desk_thu_sun, 62, 600, 650, 1425, 2075, 1500,
         {{"Thursday", 0, 3000, 2000, 14},
          {"Friday", 0, 2000, 1000, 14},
          {"Saturday", 0, 1000, 500, 6},
          {"Sunday", 0, 500, 0, 6}}},
        {PageKind::desk_week, 66, 300, 330, 1020, 1350, 862,
         {{"Monday", 0, 1980, 1320, 8}, {"Tuesday", 0, 1320, 660, 8}, {"Wednesday", 0, 660, 0, 8}}},
        {PageKind::desk_week, 66, 300, 1830, 1020, 1350, 2362,
         {{"Thursday", 1500, 1980, 1320, 8},
          {"Friday", 1500, 1320, 660, 8},
          {"Saturday", 1500, 660, 330, 3},
          {"Sunday", 1500, 330, 0, 3}}},
    };
    for (const FrameBlocks& c : cases) {
        const std::vector<DeviceCall> calls = frame_calls(c.kind);
        const int left = c.blocks.front().left;
        for (const Block& b : c.blocks) {
            SCOPED_TRACE(b.day);
            int thick_tops = 0, appointment = 0, notes = 0;
            std::vector<int> rows;
            for (const DeviceCall& call : calls) {
                if (call.op == Op::shade_box) ADD_FAILURE() << "frames are not shaded";
                if (call.op != Op::fill_box) continue;
                if (call.y == b.top && call.h == 4 && call.x == left && call.w == c.thick_width) ++thick_tops;
                // The strict bounds drop the lines of neighbouring blocks, and the x and width
                // tests below drop the other half of the week frame.
                if (call.h != 1 || call.y >= b.top || call.y <= b.bottom) continue;
                if (call.x == left && call.w == c.appointment_width) {
                    ++appointment;
                    rows.push_back(call.y);
                } else if (call.x == c.notes_x && call.w == c.notes_width) {
                    ++notes;
                }
            }
            EXPECT_EQ(thick_tops, 1);
            EXPECT_EQ(appointment, b.ruled_rows);
            EXPECT_EQ(notes, b.ruled_rows);
            // Lines must come from the top down. The first sits two pitches below the top, which
            // leaves room for the day name: with top 3000 and pitch 62 it is at 2876, and the
            // fourteenth at 2070.
            for (std::size_t j = 0; j < rows.size(); ++j) EXPECT_EQ(rows[j], b.top - c.pitch * static_cast<int>(j + 2));
            const auto name = testing::texts_equal(calls, b.day);
            ASSERT_EQ(name.size(), 1u);
            EXPECT_EQ(name[0].x, c.day_name_x);
            EXPECT_EQ(name[0].y, b.top - 60);
        }
        // The bottom line closes the column of blocks.
        const auto bottom = std::count_if(calls.begin(), calls.end(), [&](const DeviceCall& call) {
            return call.op == Op::fill_box && call.x == left && call.y == 0 && call.w == c.thick_width && call.h == 4;
        });
        EXPECT_EQ(bottom, 1);
    }
}

// Each row label stands 8 dots above the line of its row; the 17.00 of a full
// week block stands above the next block's top line.
TEST(DeskFrame, EveryRowLabelSitsOnALine) {
    for (PageKind kind : {PageKind::desk_thu_sun, PageKind::desk_mon_wed, PageKind::desk_week}) {
        SCOPED_TRACE(static_cast<int>(kind));
        const std::vector<DeviceCall> calls = frame_calls(kind);
        for (const DeviceCall& label : calls) {
            if (label.op != Op::draw_text || label.size != 8) continue;
            // The heads are left out because NOTES stands over a thick line that starts at the
            // column's left edge, not at its own x.
            if (label.text == "APPOINTMENT" || label.text == "NOTES") continue;
            const bool on_line = std::any_of(calls.begin(), calls.end(), [&](const DeviceCall& line) {
                return line.op == Op::fill_box && line.x == label.x && line.y + 8 == label.y;
            });
            EXPECT_TRUE(on_line) << label.text << " at " << label.x << "," << label.y;
        }
    }
}

TEST(DeskFrame, ColumnHeadsAndDrawingOrder) {
    const auto week = frame_calls(PageKind::desk_week);
    ASSERT_FALSE(week.empty());
    // The right half is drawn first.
    EXPECT_EQ(week.front().text, "APPOINTMENT");
    EXPECT_EQ(week.front().x, 1500);
    EXPECT_EQ(week.front().y, 1988);
    // Relies on texts_equal keeping the drawing order: entry 0 is the right half, entry 1 the
    // left.
    const auto notes = testing::texts_equal(week, "NOTES");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].x, 1830);
    EXPECT_EQ(notes[1].x, 330);
    EXPECT_EQ(notes[1].y, 1988);

    for (PageKind kind : {PageKind::desk_thu_sun, PageKind::desk_mon_wed}) {
        const auto calls = frame_calls(kind);
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front().text, "APPOINTMENT");
        EXPECT_EQ(calls.front().x, 0);
        EXPECT_EQ(calls.front().y, 3008);
        const auto head = testing::texts_equal(calls, "NOTES");
        ASSERT_EQ(head.size(), 1u);
        EXPECT_EQ(head[0].x, 650);
        EXPECT_EQ(head[0].y, 3008);
        // The bottom line is the frame's last stroke.
        EXPECT_EQ(calls.back().op, Op::fill_box);
        EXPECT_EQ(calls.back().y, 0);
    }
}

// Month and year pages must give an empty list, not fall through to one of the desk frames.
TEST(DeskFrame, OtherKindsDrawNothing) {
    for (PageKind kind : {PageKind::month_page, PageKind::year_page}) EXPECT_TRUE(frame_calls(kind).empty()) << static_cast<int>(kind);
}

}  // namespace
}  // namespace moonleaf
