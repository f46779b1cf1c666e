#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "almanac/almanac.h"
#include "calendar/day_computation.h"
#include "model/day.h"

namespace moonleaf {
namespace {

struct KnownDay {
    int year, month, day;
    const char* officer;
    const char* spirit;
    const char* path;
    const char* lodge;  // name, animal and luck
    const char* clash;
    const char* sha;
    const char* na_yin;  // of the year, the month and the day
    const char* nine_star;
    const char* yi;
    const char* ji;
};

std::string lodge_text(const Almanac& a) {
    return std::string(a.lodge) + std::string(a.lodge_animal) + std::string(a.lodge_luck);
}

std::string na_yin_text(const Almanac& a) {
    return std::string(a.year_na_yin) + " " + std::string(a.month_na_yin) + " " + std::string(a.day_na_yin);
}

// As a printed almanac gives them (and lunar-javascript 1.7.7): a day of each
// 建除 officer in January 2025; 立春 2024 and the day before it, which share
// their officer since the 节 opens a new month (寅) on its own day and so
// repeats the officer, while the month's 纳音 turns with it and the year's
// does not; the eve of the lunar new year and its first day, where the
// year's 纳音 turns; a 节 day at the start of the range and the range's last
// Gregorian day; a January day before its year's first run of the nine
// stars begins.
const KnownDay known_days[] = {
    {2025, 1, 8, "建", "朱雀", "黑道", "轸蚓吉", "(辛未)羊", "东", "覆灯火 涧下水 涧下水", "五黄土玉衡",
     "解除 扫舍 祭祀 教牛马 馀事勿取", "无"},
    {2025, 1, 9, "除", "金匮", "黄道", "角蛟吉", "(壬申)猴", "北", "覆灯火 涧下水 城头土", "六白金开阳",
     "开市 交易 立券 挂匾 开光 解除 伐木 作梁 出火 入宅 移徙 安床 拆卸 动土 上梁 栽种 纳畜 安葬",
     "嫁娶 祭祀 出行 置产"},
    {2025, 1, 10, "满", "天德", "黄道", "亢龙凶", "(癸酉)鸡", "西", "覆灯火 涧下水 城头土", "七赤金摇光",
     "开市 交易 立券 纳财 开池 补垣 嫁娶 纳采 纳畜 取渔 安床", "修造 上梁 入宅 祈福 探病 掘井 动土 安门 安葬 作灶"},
    {2025, 1, 11, "平", "白虎", "黑道", "氐貉凶", "(甲戌)狗", "南", "覆灯火 涧下水 白蜡金", "八白土洞明",
     "祭祀 解除 修饰垣墙 平治道涂 馀事勿取", "无"},
    {2025, 1, 12, "定", "玉堂", "黄道", "房兔吉", "(乙亥)猪", "东", "覆灯火 涧下水 白蜡金", "九紫火隐元",
     "嫁娶 祭祀 祈福 求嗣 动土 会亲友 起基 造仓 纳畜 牧养 开厕 进人口", "掘井 安葬 栽种 出行 作灶 开市 入宅 安门"},
    {2025, 1, 13, "执", "天牢", "黑道", "心狐凶", "(丙子)鼠", "北", "覆灯火 涧下水 杨柳木", "一白水天枢",
     "嫁娶 祭祀 祈福 求嗣 开光 入宅 移徙 安床 修造 动土 进人口", "掘井 安葬 栽种 出行 作灶 开市 安门"},
    {2025, 1, 1, "破", "司命", "黄道", "参猿吉", "(甲子)鼠", "北", "覆灯火 涧下水 路旁土", "七赤金摇光",
     "破屋 坏垣 治病 馀事勿取", "移徙 入宅"},
    {2025, 1, 2, "危", "勾陈", "黑道", "井犴吉", "(乙丑)牛", "西", "覆灯火 涧下水 路旁土", "八白土洞明",
     "安床 架马 祭祀 塑绘 开光 出行 理发 伐木 作梁 开柱眼 开厕 畋猎 破土 入殓 除服 成服 移柩 启钻 修坟 立碑",
     "作灶 安门 造桥 开市 安葬"},
    {2025, 1, 3, "成", "青龙", "黄道", "鬼羊凶", "(丙寅)虎", "南", "覆灯火 涧下水 剑锋金", "九紫火隐元",
     "嫁娶 祭祀 祈福 求嗣 开光 出行 解除 入宅 移徙 纳畜 入殓 破土 修坟 立碑", "伐木 作梁 动土 安床 栽种 造桥"},
    {2025, 1, 4, "收", "明堂", "黄道", "柳獐凶", "(丁卯)兔", "东", "覆灯火 涧下水 剑锋金", "一白水天枢",
     "祭祀 沐浴 理发 纳财 进人口 栽种 扫舍 捕捉 畋猎 结网", "会亲友 安葬 入宅 移徙 安床 开市 行丧 出火 作灶 安门"},
    {2025, 1, 6, "开", "明堂", "黄道", "张鹿吉", "(己巳)蛇", "西", "覆灯火 涧下水 山头火", "三碧木天玑",
     "祭祀 出行 沐浴 裁衣 祈福 斋醮 订盟 纳采 嫁娶 安机械 开市 立券 安碓磑 纳畜", "栽种 入殓 安葬"},
    {2025, 1, 7, "闭", "天刑", "黑道", "翼蛇凶", "(庚午)马", "南", "覆灯火 涧下水 涧下水", "四绿木天权",
     "祭祀 祈福 斋醮 沐浴 安床 安机械 造车器 入殓 移柩 启钻 安葬 立碑 合帐 经络 交易", "作灶 掘井 嫁娶 入宅"},
    {2024, 2, 3, "成", "勾陈", "黑道", "柳獐凶", "(辛卯)兔", "东", "金箔金 海中金 山下火", "七赤金摇光",
     "祭祀 斋醮 入殓 破土 启钻 安葬 修坟 立碑 除服 成服", "嫁娶 入宅 作灶 纳采 订盟"},
    {2024, 2, 4, "成", "司命", "黄道", "星马凶", "(壬辰)龙", "北", "金箔金 炉中火 平地木", "八白土洞明",
     "取渔 入殓 除服 成服 移柩 破土 安葬 立碑", "嫁娶 上梁 入宅 作灶"},
    {2024, 2, 9, "除", "朱雀", "黑道", "亢龙凶", "(丁酉)鸡", "西", "金箔金 炉中火 金箔金", "四绿木天权",
     "嫁娶 安床 开光 出行 祭祀 动土 出火 解除 会亲友 开市 交易 立券 挂匾 入宅 移徙 拆卸 破土 启钻 安葬",
     "掘井 词讼"},
    {2024, 2, 10, "满", "金匮", "黄道", "氐貉凶", "(戊戌)狗", "南", "覆灯火 炉中火 覆灯火", "五黄土玉衡",
     "嫁娶 开光 求嗣 会亲友 安床 牧养 塑绘 针灸", "入宅 移徙 出火 分居 安香 作灶 开市 交易 立券 安葬 动土 伐木"},
    {1841, 1, 5, "定", "玉堂", "黄道", "觜猴凶", "(癸亥)猪", "东", "壁上土 霹雳火 大林木", "六白金开阳",
     "会亲友 纳采 进人口 修造 动土 竖柱 上梁 祭祀 开光 塑绘 祈福 斋醮 嫁娶 安床 移徙 入宅 安香 纳畜",
     "出行 治病 安葬 开市"},
    {2100, 12, 31, "危", "勾陈", "黑道", "亢龙凶", "(辛丑)牛", "西", "石榴木 霹雳火 天河水", "八白土洞明",
     "祭祀 祈福 求嗣 斋醮 开光 入学 订盟 冠笄 伐木 修造 动土 起基 放水 交易 开池", "造桥 安门 理发 造庙 栽种 作灶"},
    {1849, 1, 1, "危", "勾陈", "黑道", "张鹿吉", "(辛丑)牛", "西", "大驿土 海中金 天河水", "八白土洞明",
     "祭祀 祈福 求嗣 斋醮 开光 入学 订盟 冠笄 伐木 修造 动土 起基 放水 交易 开池", "造桥 安门 理发 造庙 栽种 作灶"},
};

TEST(Almanac, KnownDays) {
    for (const KnownDay& k : known_days) {
        const Almanac a = almanac_of(day_info_of(date_of(k.year, k.month, k.day)));
        SCOPED_TRACE(std::to_string(k.year) + "-" + std::to_string(k.month) + "-" + std::to_string(k.day));
        EXPECT_EQ(a.officer, k.officer);
        EXPECT_EQ(a.spirit, k.spirit);
        EXPECT_EQ(a.spirit_path, k.path);
        EXPECT_EQ(a.spirit_luck, std::string(k.path) == "黄道" ? "吉" : "凶");
        EXPECT_EQ(lodge_text(a), k.lodge);
        EXPECT_EQ(clash_text(a), k.clash);
        EXPECT_EQ(a.sha, k.sha);
        EXPECT_EQ(na_yin_text(a), k.na_yin);
        EXPECT_EQ(a.nine_star, k.nine_star);
        EXPECT_EQ(a.yi.joined(), k.yi);
        EXPECT_EQ(a.ji.joined(), k.ji);
    }
}

// The items of the day's stem and branch, on 2024-06-01 (丙申).
TEST(Almanac, ItemsOfTheStemAndBranch) {
    const Almanac a = almanac_of(day_info_of(date_of(2024, 6, 1)));
    EXPECT_EQ(a.peng_zu_stem, "丙不修灶必见灾殃");
    EXPECT_EQ(a.peng_zu_branch, "申不安床鬼祟入房");
    EXPECT_EQ(a.fetus, "厨灶炉 房内北");
    EXPECT_EQ(a.joy, "西南");
    EXPECT_EQ(a.fortune, "西北");
    EXPECT_EQ(a.wealth, "西南");
    EXPECT_EQ(a.yang_noble, "正西");
    EXPECT_EQ(a.yin_noble, "西北");
    EXPECT_EQ(a.good_spirits.joined(), "天德合 天愿 相日 六合 五富 不将 续世 除神 鸣吠");
    EXPECT_EQ(a.bad_spirits.joined(), "河魁 死神 月刑 游祸 五虚 血忌 复日 五离 天刑");
    ASSERT_EQ(a.yi.size(), 16u);
    EXPECT_EQ(a.yi[0], "纳采");
    EXPECT_EQ(a.yi[15], "纳畜");
}

// The day model's almanac is the calendar day's.
TEST(Almanac, OfTheDayModel) {
    Day day;
    day.calendar = day_info_of(date_of(2025, 1, 8));
    EXPECT_EQ(almanac_of(day).officer, "建");
    EXPECT_EQ(almanac_of(day).yi.joined(), almanac_of(day.calendar).yi.joined());
}

// Every day of the range has an almanac (the first from 3 February 1840,
// before the first 冬至 the sky's table holds).
TEST(Almanac, EveryDayOfTheRange) {
    const std::chrono::sys_days first{date_of(1840, 2, 3)};
    const std::chrono::sys_days last{date_of(2101, 1, 28)};
    int days = 0;
    for (std::chrono::sys_days d = first; d <= last; d += std::chrono::days{1}) {
        const Almanac a = almanac_of(day_info_of(Date{d}));
        ASSERT_FALSE(a.officer.empty() || a.nine_star.empty() || a.yi.size() == 0 || a.ji.size() == 0);
        ++days;
    }
    EXPECT_EQ(days, (last - first).count() + 1);
}

}  // namespace
}  // namespace moonleaf
