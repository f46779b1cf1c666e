// A day's notes fitted to the room of a cell or a panel.
#include "layouts/note_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace moonleaf {
namespace {

std::vector<DayNote> notes_of(std::initializer_list<const char*> texts) {
    std::vector<DayNote> notes;
    for (const char* text : texts) notes.push_back({text, text, false});
    return notes;
}

TEST(NoteLines, WidthsAreHelveticas) {
    // 8 points: 1000 thousandths are 33.3 dots.
    EXPECT_EQ(helvetica_width("", 8), 0);
    EXPECT_EQ(helvetica_width("W", 8), 32);     // 944
    EXPECT_EQ(helvetica_width("iiii", 8), 30);  // 4 x 222
    EXPECT_EQ(helvetica_width("\xc6", 8), 34);  // Latin-1 AE, 1000
}

TEST(NoteLines, LongNotesAreCutToTheRoomWithAnEllipsis) {
    const std::string longest(note_text_limit, 'W');  // the widest 32 characters a note can have
    const struct {
        std::string text;
        int width;
        std::string fitted;
    } cases[] = {
        {"Mid-Autumn", 396, "Mid-Autumn"},
        {longest, 478, std::string(14, 'W') + "..."},  // the week page's panel
        {longest, 396, std::string(11, 'W') + "..."},  // a month page's cell
        {"Auntie Lan (born on Mid-Autumn)", 300, "Auntie Lan (born..."},  // no blank before the dots
        {"Mid-Autumn", 10, "..."},
    };
    for (const auto& c : cases) {
        const std::string fitted = fit_note_text(c.text, c.width, 8);
        EXPECT_EQ(fitted, c.fitted) << c.text << ' ' << c.width;
        if (fitted.size() > 3) {
            EXPECT_LE(helvetica_width(fitted, 8), c.width) << fitted;
        }
    }
}

TEST(NoteLines, WhatDoesNotFitIsCounted) {
    const struct {
        std::vector<DayNote> notes;
        int lines;
        std::vector<std::string> shown;
    } cases[] = {
        {notes_of({}), 3, {}},
        {notes_of({"a", "b", "c"}), 3, {"a", "b", "c"}},
        {notes_of({"a", "b", "c", "d"}), 3, {"a", "b", "+2"}},
        {notes_of({"a", "b"}), 1, {"+2"}},
        {notes_of({"a"}), 0, {"a"}},  // every cell has room for one line
    };
    for (const auto& c : cases) EXPECT_EQ(note_lines(c.notes, {396, c.lines, 8}), c.shown) << c.lines;
}

}  // namespace
}  // namespace moonleaf
