// The almanac in the text forms of the built program, as "Almanac: yes" asks
// for it: after -1's line, and under each day of the agenda and of a month's
// note list; in Chinese in the Chinese codes, in English with pinyin in ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

RunOptions with_almanac() {
    RunOptions options;
    options.files["almanac.ini"] = "Almanac: yes\n";
    return options;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A day of 初伏 (2026-07-20, 建 and 玄武) and one of 数九 (2026-01-11): every
// item, in both languages.
TEST(AlmanacText, OneLineThenTheAlmanac) {
    const struct {
        const char* mode;
        const char* date;
        const char* expected;
    } cases[] = {
        {"-u", "2026-07-20",
         "2026-07-20 Mon  六月初七      乙未日\n"
         "宜 嫁娶 祭祀 出行 裁衣 冠笄 交易 雕刻 纳财 造畜稠 造车器 教牛马\n"
         "忌 移徙 入宅 栽种 动土 破土 作灶 安葬 行丧 伐木 上梁\n"
         "冲煞 冲(己丑)牛 煞西\n"
         "建除 建\n"
         "值神 玄武 黑道\n"
         "星宿 张宿 吉\n"
         "三伏 初伏第6天\n"
         "物候 小暑三候 鹰始挚\n"},
        {"-a", "2026-07-20",
         "2026-07-20 Mon  L06/07   Yiwei day\n"
         "Good for: jiaqu jisi chuxing caiyi guanji jiaoyi diaoke nacai zaochuchou zaocheqi jiaoniuma\n"
         "Avoid: yixi ruzhai zaizhong dongtu potu zuozao anzang xingsang famu shangliang\n"
         "Clash: Jichou (Ox), sha west\n"
         "Officer: Establish\n"
         "Duty spirit: Black Tortoise, black path\n"
         "Lodge: Extended Net, lucky\n"
         "Dog days: Chufu, day 6\n"
         "Pentad: 3rd of Xiaoshu\n"},
        // The traditional script writes the fixed words in its characters too.
        {"-t", "2026-01-11",
         "2026-01-11 Sun  十一月廿三    乙酉日\n"
         "宜 祭祀 入殮 破土 除服 成服 啟鑽 安葬 修墳 立碑 餘事勿取\n"
         "忌 無\n"
         "衝煞 衝(己卯)兔 煞東\n"
         "建除 成\n"
         "值神 勾陳 黑道\n"
         "星宿 房宿 吉\n"
         "數九 三九第4天\n"
         "物候 小寒二候 鵲始巢\n"},
    };
    for (const auto& c : cases) {
        const auto run = run_moonleaf({c.mode, "-r", "almanac.ini", "-1", c.date}, with_almanac());
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, c.expected) << c.mode << " " << c.date;
    }
}

// The one line itself is the same with the almanac and without, in every
// text code, with notes and the pillars of practice beside it.
TEST(AlmanacText, TheOneLineStaysAsItWas) {
    RunOptions plain;
    plain.files["notes.ini"] = "06/11 Grandma's birthday\nPillars: practice\n";
    RunOptions almanac = plain;
    almanac.files["almanac.ini"] = "Almanac: yes\n";
    for (const char* mode : {"-a", "-u", "-t", "-g", "-z", "-b"}) {
        const auto without = run_moonleaf({mode, "-r", "notes.ini", "-1", "2026-06-11"}, plain);
        const auto with = run_moonleaf({mode, "-r", "notes.ini", "-r", "almanac.ini", "-1", "2026-06-11"}, almanac);
        ASSERT_EQ(with.status, 0) << mode;
        EXPECT_EQ(with.out.substr(0, with.out.find('\n') + 1), without.out) << mode;
        EXPECT_EQ(lines_of(with.out).size(), 9u) << mode;  // the line, six items, 入梅 and the pentad
    }
}

// The agenda and a month's note list give every day its 宜 and 忌 and its
// named counted days, each line started as the day's others are.
TEST(AlmanacText, AgendaAndNoteListGiveEveryDay) {
    const auto agenda = run_moonleaf({"-u", "-r", "almanac.ini", "-y", "2026", "-m", "7", "-n", "31"}, with_almanac());
    ASSERT_EQ(agenda.status, 0);
    const std::vector<std::string> lines = lines_of(agenda.out);
    const auto count = [&](const std::string& what) {
        return std::ranges::count_if(lines, [&](const std::string& l) { return l.find(what) != std::string::npos; });
    };
    EXPECT_EQ(count("      宜 "), 31);
    EXPECT_EQ(count("      忌 "), 31);
    EXPECT_EQ(count("三伏 初伏第"), 10);
    EXPECT_EQ(count("三伏 中伏第"), 7);
    EXPECT_EQ(count("出梅"), 1);
    EXPECT_EQ(count("冲煞"), 0);  // -1 alone gives the rest
    EXPECT_TRUE(std::ranges::is_sorted(lines, [](const std::string& a, const std::string& b) {
        return a.substr(0, 10) < b.substr(0, 10);
    }));
    EXPECT_EQ(lines[0], "2026-07-01 Wed  五月十七      宜 祭祀 沐浴 破屋 坏垣 馀事勿取");

    const auto month = run_moonleaf({"-a", "-r", "almanac.ini", "-y", "2026", "-m", "12"}, with_almanac());
    ASSERT_EQ(month.status, 0);
    const std::string list = month.out.substr(month.out.find("\n\n 1 "));
    EXPECT_NE(list.find("\n 1 Tue  L10/23   Good for: "), std::string::npos);
    EXPECT_NE(list.find("\n31 Thu  L11/23   Avoid: "), std::string::npos);
    EXPECT_NE(list.find("Nines of winter: 1st nine, day 1"), std::string::npos);
}

}  // namespace
}  // namespace moonleaf
