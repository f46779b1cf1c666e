// Figures that every page draws alike are formatted once and repeated: the
// repeat must be the very bytes a fresh drawing gives, from the same state
// only, and a figure whose bytes already went out is simply drawn again.
#include <gtest/gtest.h>

#include <string>

#include "postscript_capture.h"

namespace moonleaf {
namespace {

class DrawingFigure : public testing::PostScriptOutputTest {
protected:
    // A figure with boxes and a text, as a frame has them; counts its drawings.
    void frame(FigureKey key = {1}) {
        device().draw_figure(key, [&] {
            ++drawings;
            for (int i = 0; i < 3; ++i) device().fill_box(10 * i, 20, 30, 2);
            device().draw_text(5, 6, {8}, "NOTES");
        });
    }
    // What the figure prints when it is drawn afresh, from the state in force.
    std::string fresh_bytes() {
        const std::size_t before = output().size();
        for (int i = 0; i < 3; ++i) device().fill_box(10 * i, 20, 30, 2);
        device().draw_text(5, 6, {8}, "NOTES");
        return output().substr(before);
    }
    std::string printed_by(auto draw) {
        const std::size_t before = output().size();
        draw();
        return output().substr(before);
    }

    int drawings = 0;
};

TEST_F(DrawingFigure, RepeatsTheBytesOfTheFirstDrawingFromTheSameState) {
    device().set_origin(100, 200);
    device().draw_text(0, 0, {8}, "page text");
    const std::string first = printed_by([&] { frame(); });
    device().draw_text(0, 0, {12, FontWeight::bold}, "another font in between");
    device().draw_text(40, 50, {8}, "back to the frame's font, elsewhere");
    const std::string second = printed_by([&] { frame(); });
    EXPECT_EQ(drawings, 1);
    EXPECT_EQ(second, first);
    EXPECT_EQ(device().state().current_x, 5);
    EXPECT_EQ(device().state().selected_font_size, 8);
}

TEST_F(DrawingFigure, AnotherStateOrKeyIsDrawnAfresh) {
    device().set_origin(100, 200);
    frame();
    const struct {
        const char* what;
        int origin_x, font_size;
        FigureKey key;
    } cases[] = {
        {"another origin", 300, 8, {1}},
        {"another font selected", 100, 12, {1}},
        {"another key", 100, 8, {2}},
        {"other sizes in the key", 100, 8, {1, 104, 83}},
    };
    for (const auto& c : cases) {
        device().set_origin(c.origin_x, 200);
        device().draw_text(0, 0, {c.font_size}, "x");
        const int before = drawings;
        const std::string repeated = printed_by([&] { frame(c.key); });
        EXPECT_EQ(drawings, before + 1) << c.what;
        device().draw_text(0, 0, {c.font_size}, "x");
        EXPECT_EQ(repeated, fresh_bytes()) << c.what;
    }
}

TEST_F(DrawingFigure, AFigureLargerThanTheBufferIsNotKept) {
    const auto big = [&] {
        ++drawings;
        for (std::size_t i = 0; i < OutputWriter::buffer_size / 10; ++i) device().fill_box(1, 2, 3, 4);
    };
    const std::string first = printed_by([&] { device().draw_figure({7}, big); });
    const std::string second = printed_by([&] { device().draw_figure({7}, big); });
    EXPECT_EQ(drawings, 2);
    EXPECT_EQ(first, second);
    EXPECT_GT(first.size(), OutputWriter::buffer_size);
}

}  // namespace
}  // namespace moonleaf
