#include <gtest/gtest.h>

#include <string>

#include "text/ba_zi_table.h"
#include "text_output_capture.h"

namespace moonleaf {
namespace {

using BaZiTableTest = testing::TextOutputTest;
using testing::lines_of;

// "Hour " takes five columns and each label six with its blank, the same widths as "Day A" and the
// cells of ascii_row.
const std::string header = "Hour 23-01 01-03 03-05 05-07 07-09 09-11 11-13 13-15 15-17 17-19 19-21 21-23 ";

// The hour pillars repeat every five day stems: Jia and Ji days begin with
// Jia-Zi, Yi and Geng days with Bing-Zi, and so on.
const char* const ascii_pillars[5] = {
    "Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Ak Bl", "Ca Db Ec Fd Ge Hf Ig Jh Ai Bj Ck Dl",
    "Ea Fb Gc Hd Ie Jf Ag Bh Ci Dj Ek Fl", "Ga Hb Ic Jd Ae Bf Cg Dh Ei Fj Gk Hl",
    "Ia Jb Ac Bd Ce Df Eg Fh Gi Hj Ik Jl"};

const char* const zi_note[2] = {"23-01 is the Zi hour from 23:00 the evening before the day:",
                                "for 23:00-24:00 read the next day's row."};

// Each pillar takes three characters in the table, hence the step of 3. Stem 7 uses entry 7 % 5 =
// 2, so its row begins "Day H   Ea    Fb ".
std::string ascii_row(int stem) {
    std::string row = "Day ";
    row += static_cast<char>('A' + stem);
    const std::string pillars = ascii_pillars[stem % 5];
    for (std::size_t i = 0; i < pillars.size(); i += 3) row += "   " + pillars.substr(i, 2) + " ";
    return row;
}

TEST_F(BaZiTableTest, AsciiTableWithLegend) {
    use_mode(ascii_form);
    print_ba_zi_table(out(), style.output);
    const std::string text = output();
    ASSERT_EQ(text.front(), 'H');  // no blank line of its own before the table
    const auto lines = lines_of(text);
    ASSERT_EQ(lines.size(), 17u);
    EXPECT_EQ(lines[0], header);
    for (int s = 0; s < 10; ++s) {
        EXPECT_EQ(lines[static_cast<std::size_t>(1 + s)], ascii_row(s)) << s;
        EXPECT_EQ(lines[static_cast<std::size_t>(1 + s)].size(), 5u + 12 * 6);
    }
    EXPECT_EQ(lines[11], zi_note[0]);
    EXPECT_EQ(lines[12], zi_note[1]);
    EXPECT_EQ(lines[13], "Heavenly Stems:   A=Jia3 B=Yi3   C=Bing3 D=Ding1 E=Wu4");
    EXPECT_EQ(lines[14], "                  F=Ji3  G=Geng1 H=Xin1  I=Ren2  J=Gui3");
    EXPECT_EQ(lines[15], "Earthly Branches: a=Zi3  b=Chou3 c=Yin2  d=Mao3  e=Chen2 f=Si4");
    EXPECT_EQ(lines[16], "                  g=Wu3  h=Wei4  i=Shen1 j=You3  k=Xu1   l=Hai4");
    EXPECT_EQ(text.back(), '\n');
}

// The GB or BIG-5 codes of stem s (glyphs 43..52), branch b (53..64) and 日.
struct Codes {
    unsigned stems[10], branches[12], day, blank;
};
constexpr Codes gb = {{0xBCD7, 0xD2D2, 0xB1FB, 0xB6A1, 0xCEEC, 0xBCBA, 0xB8FD, 0xD0C1, 0xC8C9, 0xB9EF},
                      {0xD7D3, 0xB3F3, 0xD2FA, 0xC3AE, 0xB3BD, 0xCBC8, 0xCEE7, 0xCEB4, 0xC9EA, 0xD3CF, 0xD0E7, 0xBAA5},
                      0xC8D5, 0xA1A1};
constexpr Codes big5 = {{0xA5D2, 0xA441, 0xA4FE, 0xA442, 0xA5B3, 0xA476, 0xA9B0, 0xA8AF, 0xA4D0, 0xACD1},
                        {0xA46C, 0xA4A1, 0xB147, 0xA566, 0xA8B0, 0xA478, 0xA4C8, 0xA5BC, 0xA5D3, 0xA8BB, 0xA6A6, 0xA5E8},
                        0xA4E9, 0xA140};

// Splits a code into its two bytes, high byte first. The mask 0x7F7F clears the top bit of both,
// as HZ needs: 0xBCD7 becomes the bytes 0x3C and 0x57. The mask 0xFFFF changes nothing.
std::string bytes(unsigned code, unsigned mask) {
    code &= mask;
    return {static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

TEST_F(BaZiTableTest, ChineseForms) {
    const struct {
        OutputForm mode;
        const Codes* codes;
    } cases[] = {{gb_form, &gb}, {big5_form, &big5}, {hz_form, &gb}};
    for (const auto& c : cases) {
        use_mode(c.mode);
        const std::size_t start = output().size();
        print_ba_zi_table(out(), style.output);
        const auto lines = lines_of(output().substr(start));
        ASSERT_EQ(lines.size(), 13u) << static_cast<int>(c.mode.encoding);
        const bool hz = c.mode == hz_form;
        const unsigned mask = hz ? 0x7F7F : 0xFFFF;
        EXPECT_EQ(lines[0], (hz ? "  " : "") + header);
        for (int s = 0; s < 10; ++s) {
            std::string row = hz ? "~{" : "";
            row += bytes(c.codes->stems[s], mask) + bytes(c.codes->day, mask);
            for (int b = 0; b < 12; ++b) {
                row += hz ? bytes(c.codes->blank, mask) : "  ";
                row += bytes(c.codes->stems[(2 * s + b) % 10], mask) + bytes(c.codes->branches[b], mask);
            }
            if (hz) row += "~}";
            EXPECT_EQ(lines[static_cast<std::size_t>(1 + s)], row) << static_cast<int>(c.mode.encoding) << " stem " << s;
        }
        EXPECT_EQ(lines[11], zi_note[0]);
        EXPECT_EQ(lines[12], zi_note[1]);
    }
}

// The hour pillar at half past each hour of ten days in a row, from a Jia
// day (2025-01-05) to a Gui day, as lunar-javascript 1.7.7 gives them
// (Solar.fromYmdHms(...).getLunar().getTimeInGanZhi(), the same in both of
// its day-change conventions), in stem and branch letters. 23:30 on a Jia day
// is Bing-Zi, the Zi hour of the next (Yi) day.
const char* const lunar_javascript_hours[10] = {
    "Aa Bb Bb Cc Cc Dd Dd Ee Ee Ff Ff Gg Gg Hh Hh Ii Ii Jj Jj Ak Ak Bl Bl Ca",
    "Ca Db Db Ec Ec Fd Fd Ge Ge Hf Hf Ig Ig Jh Jh Ai Ai Bj Bj Ck Ck Dl Dl Ea",
    "Ea Fb Fb Gc Gc Hd Hd Ie Ie Jf Jf Ag Ag Bh Bh Ci Ci Dj Dj Ek Ek Fl Fl Ga",
    "Ga Hb Hb Ic Ic Jd Jd Ae Ae Bf Bf Cg Cg Dh Dh Ei Ei Fj Fj Gk Gk Hl Hl Ia",
    "Ia Jb Jb Ac Ac Bd Bd Ce Ce Df Df Eg Eg Fh Fh Gi Gi Hj Hj Ik Ik Jl Jl Aa",
    "Aa Bb Bb Cc Cc Dd Dd Ee Ee Ff Ff Gg Gg Hh Hh Ii Ii Jj Jj Ak Ak Bl Bl Ca",
    "Ca Db Db Ec Ec Fd Fd Ge Ge Hf Hf Ig Ig Jh Jh Ai Ai Bj Bj Ck Ck Dl Dl Ea",
    "Ea Fb Fb Gc Gc Hd Hd Ie Ie Jf Jf Ag Ag Bh Bh Ci Ci Dj Dj Ek Ek Fl Fl Ga",
    "Ga Hb Hb Ic Ic Jd Jd Ae Ae Bf Bf Cg Cg Dh Dh Ei Ei Fj Fj Gk Gk Hl Hl Ia",
    "Ia Jb Jb Ac Ac Bd Bd Ce Ce Df Df Eg Eg Fh Fh Gi Gi Hj Hj Ik Ik Jl Jl Aa",
};

// Read as its note says (the day's row and the column of the hour, but the
// next day's row from 23:00), the printed table gives every hour of every
// day stem the pillar lunar-javascript gives.
TEST_F(BaZiTableTest, ReadAsItsNoteSaysTheTableAgreesWithLunarJavascript) {
    use_mode(ascii_form);
    print_ba_zi_table(out(), style.output);
    const auto lines = lines_of(output());
    ASSERT_GE(lines.size(), 13u);
    ASSERT_EQ(lines[11] + " " + lines[12], std::string(zi_note[0]) + " " + zi_note[1]);
    const auto cell = [&](int stem, int column) {
        return lines[static_cast<std::size_t>(1 + stem)].substr(static_cast<std::size_t>(8 + 6 * column), 2);
    };
    for (int stem = 0; stem < 10; ++stem) {
        for (int hour = 0; hour < 24; ++hour) {
            const int row = hour == 23 ? (stem + 1) % 10 : stem;
            const int column = hour == 23 ? 0 : (hour + 1) / 2;
            ASSERT_EQ(lines[static_cast<std::size_t>(1 + row)].substr(0, 5), std::string("Day ") + char('A' + row));
            EXPECT_EQ(cell(row, column), std::string(lunar_javascript_hours[stem] + 3 * hour, 2))
                << "day stem " << stem << ", " << hour << ":30";
        }
    }
}

}  // namespace
}  // namespace moonleaf
