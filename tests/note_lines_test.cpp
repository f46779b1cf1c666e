// A day's notes fitted to the room of a cell or a panel: wrapped while the
// room has lines for them, cut and counted only when it is full.
#include "layouts/note_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layouts/note_text.h"
#include "support/cjk_font.h"

namespace moonleaf {
namespace {

std::vector<DayNote> notes_of(std::initializer_list<const char*> texts) {
    std::vector<DayNote> notes;
    for (const char* text : texts) notes.push_back({text, false});
    return notes;
}

std::vector<std::string> latin1_lines(const std::vector<NoteLine>& lines) {
    std::vector<std::string> texts;
    for (const NoteLine& line : lines) {
        EXPECT_FALSE(line.from_font);
        texts.push_back(latin1_of(line.text));
    }
    return texts;
}

TEST(NoteLines, WidthsAreHelveticas) {
    // 8 points: 1000 thousandths are 33.3 dots.
    EXPECT_EQ(helvetica_width("", 8), 0);
    EXPECT_EQ(helvetica_width("W", 8), 32);     // 944
    EXPECT_EQ(helvetica_width("iiii", 8), 30);  // 4 x 222
    EXPECT_EQ(helvetica_width("\xc6", 8), 34);  // Latin-1 AE, 1000
}

TEST(NoteLines, NotesWrapOntoFreeLinesAndAreCutOrCountedOnlyWhenTheRoomIsFull) {
    const std::string longest(32, 'W');
    const std::string auntie = "Auntie Lan (born on Mid-Autumn)";
    const struct {
        std::vector<DayNote> notes;
        int width;
        int lines;
        std::vector<std::string> shown;
    } cases[] = {
        {notes_of({}), 396, 3, {}},
        {notes_of({"Mid-Autumn"}), 396, 3, {"Mid-Autumn"}},
        // Wrapped at blanks, the blanks of the break dropped.
        {notes_of({auntie.c_str()}), 300, 3, {"Auntie Lan (born on", "Mid-Autumn)"}},
        {notes_of({auntie.c_str()}), 200, 5, {"Auntie Lan", "(born on", "Mid-Autumn)"}},
        // A word wider than the line breaks where it reaches the edge.
        {notes_of({longest.c_str()}), 396, 5, {std::string(12, 'W'), std::string(12, 'W'), std::string(8, 'W')}},
        // The room full: the note's last line holds the rest, cut.
        {notes_of({auntie.c_str()}), 300, 1, {"Auntie Lan (born..."}},
        {notes_of({auntie.c_str()}), 170, 2, {"Auntie Lan", "(born on..."}},
        {notes_of({longest.c_str()}), 478, 1, {std::string(14, 'W') + "..."}},  // the week page's panel
        // Every note keeps a line; the spare ones go to the earliest that wrap.
        {notes_of({auntie.c_str(), "Tea"}), 300, 2, {"Auntie Lan (born...", "Tea"}},
        {notes_of({auntie.c_str(), "Tea"}), 300, 3, {"Auntie Lan (born on", "Mid-Autumn)", "Tea"}},
        {notes_of({auntie.c_str(), auntie.c_str()}), 300, 3,
         {"Auntie Lan (born on", "Mid-Autumn)", "Auntie Lan (born..."}},
        // More notes than lines: a line each for the first, then the count.
        {notes_of({"a", "b", "c"}), 396, 3, {"a", "b", "c"}},
        {notes_of({"a", "b", "c", "d"}), 396, 3, {"a", "b", "+2"}},
        {notes_of({auntie.c_str(), "b", "c", "d"}), 300, 3, {"Auntie Lan (born...", "b", "+2"}},
        {notes_of({"a", "b"}), 396, 1, {"+2"}},
        {notes_of({"a"}), 396, 0, {"a"}},  // every cell has room for one line
        {notes_of({"Mid-Autumn"}), 10, 1, {"..."}},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> shown =
            latin1_lines(lines_of_notes(c.notes, {c.width, c.lines, 8}, nullptr, ChineseScript::simplified));
        EXPECT_EQ(shown, c.shown) << c.width << " x " << c.lines;
        for (const std::string& line : shown) EXPECT_LE(helvetica_width(line, 8), std::max(c.width, 30)) << line;
    }
}

// A note is read whole, however long its line of the file: it fills the
// room's lines, each within the width, in order and without a word lost
// between them, and only the room's last line is cut.
TEST(NoteLines, ALongNoteFillsTheRoomAndIsCutAtItsEnd) {
    std::string words;
    for (int i = 0; words.size() < 4000; ++i) words += "word" + std::to_string(i) + (i % 3 == 0 ? "(x) " : " ");
    const std::string one_word(4000, 'W');  // no blank to break at
    for (const std::string& text : {words, one_word}) {
        const std::vector<DayNote> notes = {{text, false}};
        for (const NoteRoom room : {NoteRoom{396, 6, 8}, NoteRoom{478, 12, 8}, NoteRoom{396, 1, 8}}) {
            const std::vector<std::string> shown =
                latin1_lines(lines_of_notes(notes, room, nullptr, ChineseScript::simplified));
            ASSERT_EQ(shown.size(), static_cast<std::size_t>(room.lines)) << room.lines;
            std::string joined;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                EXPECT_LE(helvetica_width(shown[i], 8), room.width) << shown[i];
                EXPECT_EQ(shown[i].ends_with("..."), i + 1 == shown.size()) << shown[i];
                // The lines are the note's text broken at blanks, or inside the one word.
                if (!joined.empty() && text != one_word) joined += ' ';
                joined += shown[i];
            }
            ASSERT_TRUE(joined.ends_with("..."));
            joined.resize(joined.size() - 3);
            EXPECT_TRUE(text.starts_with(joined)) << joined;
            EXPECT_GT(helvetica_width(shown.back(), 8), room.width - helvetica_width("word999(x)...", 8));
        }
    }
}

// Chinese breaks between any two of its characters, not between a Chinese
// character and a Latin letter; each character here 100 dots, a Latin one 20.
TEST(NoteLines, ChineseBreaksBetweenItsCharacters) {
    const NoteWidth width = [](std::u32string_view text, bool) {
        int dots = 0;
        for (const char32_t c : text) dots += c > 0xFF ? 100 : 20;
        return dots;
    };
    const struct {
        std::u32string note;
        int lines;
        std::vector<std::u32string> shown;
    } cases[] = {
        {U"国庆节调休上班", 4, {U"国庆节", U"调休上", U"班"}},
        {U"奶奶生日 Grandma's birthday", 4, {U"奶奶生", U"日 Grandma's", U"birthday"}},
        {U"中秋Mid-Autumn", 4, {U"中", U"秋Mid-Autumn"}},  // no break inside 秋Mid
        {U"国庆节调休上班", 2, {U"国庆节", U"调休..."}},
    };
    for (const auto& c : cases) {
        const NoteCharacters note{c.note, true};
        std::vector<std::u32string> shown;
        for (const NoteLine& line : note_lines(std::span(&note, 1), {350, c.lines, 8}, width)) {
            EXPECT_TRUE(line.from_font);
            shown.push_back(line.text);
        }
        EXPECT_EQ(shown, c.shown) << c.lines;
    }
}

// With the font a Chinese note is measured by the font's advances: every
// line within the room, and the lines together the whole note.
TEST(NoteLines, FontNotesAreMeasuredByTheFont) {
    SKIP_WITHOUT_CJK_FONT();
    const FontOrError opened = testing::open_font(testing::cjk_font_file);
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FontSource>>(opened));
    const FontSource& font = *std::get<std::unique_ptr<FontSource>>(opened);
    const std::vector<DayNote> notes = {{"奶奶生日 Grandma's birthday", false},
                                        {"Plain", false}};
    const NoteRoom room = {396, 5, 9};
    const std::vector<NoteLine> lines = lines_of_notes(notes, room, &font, ChineseScript::simplified);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].text + U" " + lines[1].text, U"奶奶生日 Grandma's birthday");
    for (const NoteLine& line : {lines[0], lines[1]}) {
        EXPECT_TRUE(line.from_font);
        long thousandths = 0;
        for (const char32_t c : line.text) thousandths += font.advance(c);
        EXPECT_LE(thousandths * 37 / 1000, room.width);  // 9 points are 37 dots
    }
    EXPECT_EQ(lines[2], (NoteLine{U"Plain", false}));
}

}  // namespace
}  // namespace moonleaf
