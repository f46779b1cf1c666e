#include "almanac/almanac.h"

#include <array>
#include <chrono>

#include "almanac/almanac_word_tables.h"
#include "base/date.h"
#include "calendar/solar_terms.h"
#include "calendar/year_cycle.h"

namespace moonleaf {
namespace {

using std::string_view;

constexpr std::array<string_view, 10> stems{"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr std::array<string_view, 12> branches{"子", "丑", "寅", "卯", "辰", "巳",
                                               "午", "未", "申", "酉", "戌", "亥"};
constexpr std::array<string_view, 12> animals{"鼠", "牛", "虎", "兔", "龙", "蛇",
                                              "马", "羊", "猴", "鸡", "狗", "猪"};

// 建除十二值星: 建 falls on the day whose branch is the month's (寅 in the
// 寅 month), the rest follow the days' branches in turn.
constexpr std::array<string_view, 12> officers{"建", "除", "满", "平", "定", "执",
                                               "破", "危", "成", "收", "开", "闭"};

// The twelve duty spirits in their turn; 青龙 stands on 子 in the 寅 and 申
// months and two branches on in each month after. The six of 黄道 are lucky.
struct Spirit {
    string_view name;
    bool yellow_path;
};
constexpr std::array<Spirit, 12> spirits{{{"青龙", true}, {"明堂", true}, {"天刑", false},
                                          {"朱雀", false}, {"金匮", true}, {"天德", true},
                                          {"白虎", false}, {"玉堂", true}, {"天牢", false},
                                          {"玄武", false}, {"司命", true}, {"勾陈", false}}};

// The 28 lodges, 角 first, one to a day in an unbroken cycle, with their
// luck and the animal of each (角木蛟 … 轸水蚓).
struct Lodge {
    string_view name;
    string_view animal;
    bool lucky;
};
constexpr std::array<Lodge, 28> lodges{{
    {"角", "蛟", true},  {"亢", "龙", false}, {"氐", "貉", false}, {"房", "兔", true},
    {"心", "狐", false}, {"尾", "虎", true},  {"箕", "豹", true},  {"斗", "獬", true},
    {"牛", "牛", false}, {"女", "蝠", false}, {"虚", "鼠", false}, {"危", "燕", false},
    {"室", "猪", true},  {"壁", "獝", true},  {"奎", "狼", false}, {"娄", "狗", true},
    {"胃", "彘", true},  {"昴", "鸡", false}, {"毕", "乌", true},  {"觜", "猴", false},
    {"参", "猿", true},  {"井", "犴", true},  {"鬼", "羊", false}, {"柳", "獐", false},
    {"星", "马", false}, {"张", "鹿", true},  {"翼", "蛇", false}, {"轸", "蚓", true},
}};
// 1970-01-01 was a day of 斗 (lodge 7): the lodge is the day count plus 7, mod 28.
constexpr int lodge_of_epoch_day = 7;
// And the day 辛巳 (17) of the sixty-day cycle.
constexpr int cycle_of_epoch_day = 17;

// 纳音: one element to each pair of the sixty 干支, 甲子 乙丑 first.
constexpr std::array<string_view, 30> na_yin{
    "海中金", "炉中火", "大林木", "路旁土", "剑锋金", "山头火", "涧下水", "城头土", "白蜡金", "杨柳木",
    "泉中水", "屋上土", "霹雳火", "松柏木", "长流水", "沙中金", "山下火", "平地木", "壁上土", "金箔金",
    "覆灯火", "天河水", "大驿土", "钗钏金", "桑柘木", "大溪水", "沙中土", "天上火", "石榴木", "大海水"};

// 彭祖百忌, of the day's stem and of its branch.
constexpr std::array<string_view, 10> peng_zu_stems{
    "甲不开仓财物耗散", "乙不栽植千株不长", "丙不修灶必见灾殃", "丁不剃头头必生疮", "戊不受田田主不祥",
    "己不破券二比并亡", "庚不经络织机虚张", "辛不合酱主人不尝", "壬不泱水更难提防", "癸不词讼理弱敌强"};
constexpr std::array<string_view, 12> peng_zu_branches{
    "子不问卜自惹祸殃", "丑不冠带主不还乡", "寅不祭祀神鬼不尝", "卯不穿井水泉不香",
    "辰不哭泣必主重丧", "巳不远行财物伏藏", "午不苫盖屋主更张", "未不服药毒气入肠",
    "申不安床鬼祟入房", "酉不会客醉坐颠狂", "戌不吃犬作怪上床", "亥不嫁娶不利新郎"};

// The 胎神's place on each day of the sixty, 甲子 first: where in the house
// it stays, and whether outside the room or in it, and on which side.
constexpr std::array<string_view, 60> fetus_places{
    "占门碓 外东南", "碓磨厕 外东南", "厨灶炉 外正南", "仓库门 外正南", "房床栖 外正南", "占门床 外正南",
    "占碓磨 外正南", "厨灶厕 外西南", "仓库炉 外西南", "房床门 外西南", "占门栖 外西南", "碓磨床 外西南",
    "厨灶碓 外西南", "仓库厕 外正西", "房床炉 外正西", "占大门 外正西", "碓磨栖 外正西", "厨灶床 外正西",
    "仓库碓 外西北", "房床厕 外西北", "占门炉 外西北", "碓磨门 外西北", "厨灶栖 外西北", "仓库床 外西北",
    "房床碓 外正北", "占门厕 外正北", "碓磨炉 外正北", "厨灶门 外正北", "仓库栖 外正北", "占房床 房内北",
    "占门碓 房内北", "碓磨厕 房内北", "厨灶炉 房内北", "仓库门 房内北", "房床栖 房内中", "占门床 房内中",
    "占碓磨 房内南", "厨灶厕 房内南", "仓库炉 房内南", "房床门 房内西", "占门栖 房内东", "碓磨床 房内东",
    "厨灶碓 房内东", "仓库厕 房内东", "房床炉 房内中", "占大门 外东北", "碓磨栖 外东北", "厨灶床 外东北",
    "仓库碓 外东北", "房床厕 外东北", "占门炉 外东北", "碓磨门 外正东", "厨灶栖 外正东", "仓库床 外正东",
    "房床碓 外正东", "占门厕 外正东", "碓磨炉 外东南", "厨灶门 外东南", "仓库栖 外东南", "占房床 外东南"};

// 煞 lies where the day's branch's triad (三合) does not: 南 on 子 辰 申 days,
// 东 on 丑 巳 酉, 北 on 寅 午 戌, 西 on 卯 未 亥.
constexpr std::array<string_view, 4> sha_by_branch{"南", "东", "北", "西"};

// The spirits' directions by the day's stem. 福神 as today's almanacs place
// it (甲 正北); an older table, 甲 东南, is not used.
constexpr std::array<string_view, 5> joy_by_stem{"东北", "西北", "西南", "正南", "东南"};           // 甲己 乙庚 …
constexpr std::array<string_view, 5> fortune_by_stem{"正北", "西南", "西北", "东南", "东北"};       // 甲己 乙庚 …
constexpr std::array<string_view, 5> wealth_by_stem{"东北", "西南", "正北", "正东", "正南"};        // 甲乙 丙丁 …
constexpr std::array<string_view, 10> yang_noble_by_stem{"西南", "西南", "正西", "西北", "东北",
                                                         "正北", "正南", "东北", "正东", "东南"};
constexpr std::array<string_view, 10> yin_noble_by_stem{"东北", "正北", "西北", "正西", "西南",
                                                        "西南", "东北", "正南", "东南", "正东"};

// The nine stars (九星) by number, with colour, element and their name
// among the Dipper's.
constexpr std::array<string_view, 9> nine_stars{"一白水天枢", "二黑土天璇", "三碧木天玑",
                                                "四绿木天权", "五黄土玉衡", "六白金开阳",
                                                "七赤金摇光", "八白土洞明", "九紫火隐元"};

constexpr int mod(int a, int n) { return (a % n + n) % n; }

// The place 0..59 in the sixty of a stem 0..9 and a branch 0..11 of like parity.
constexpr int cycle_place(int stem, int branch) { return mod(6 * stem - 5 * branch, 60); }
static_assert(cycle_place(0, 10) == 10 && cycle_place(9, 11) == 59 && cycle_place(1, 1) == 1);

int epoch_day(const Date& date) {
    return static_cast<int>(std::chrono::sys_days{date}.time_since_epoch().count());
}

int cycle_of_day(int day) { return mod(day + cycle_of_epoch_day, 60); }

int epoch_day_of_term(int year, int month, bool second) {
    const TermDays days = term_days(year, month);
    return epoch_day(date_of(year, month, second ? days.second : days.first));
}

// The solar month's place in the sixty: the months run on unbroken, one to
// each 节, and the month opened by 立春 2024 was 丙寅 (2).
int cycle_of_solar_month(const Date& date) {
    const int year = year_of(date);
    const int month = month_of(date);
    int count = year * 12 + month;
    if (day_of(date) < term_days(year, month).first) --count;  // before the month's 节
    return mod(count - (2024 * 12 + 2) + 2, 60);
}

// The 甲子 day nearest a solstice, where a run of the nine stars begins: the
// one before it when that is less than 30 days back, else the one after.
int run_start(int solstice) {
    const int place = cycle_of_day(solstice);
    return place > 29 ? solstice + 60 - place : solstice - place;
}

int winter_solstice(int year) {
    // The sky's table begins in 1840; the solstice of 1839 fell on 22 December.
    if (year < 1840) return epoch_day(date_of(1839, 12, 22));
    return epoch_day_of_term(year, 12, true);
}

// The day's star: from the 甲子 nearest 冬至 the stars run up from 一白, from
// the one nearest 夏至 down from 九紫, each run taken from the solstices that
// bound the day's Gregorian year (the 冬至 before it, its 夏至, its 冬至);
// days before the first run count down to it.
int nine_star_of(int day, int year) {
    const int rising = run_start(winter_solstice(year - 1));
    const int falling = run_start(epoch_day_of_term(year, 6, true));
    const int rising_again = run_start(winter_solstice(year));
    if (day >= rising_again) return (day - rising_again) % 9;
    if (day >= falling) return 8 - (day - falling) % 9;
    if (day >= rising) return (day - rising) % 9;
    return (8 + rising - day) % 9;
}

AlmanacWords words_of(const std::string_view* words, const almanac_tables::WordListPlace* lists,
                      const std::uint8_t* list_words, int list) {
    const almanac_tables::WordListPlace place = lists[list];
    return AlmanacWords(words, std::span<const std::uint8_t>(list_words + place.start, place.length));
}

}  // namespace

std::string AlmanacWords::joined() const {
    std::string text;
    for (std::size_t i = 0; i < size(); ++i) {
        if (i > 0) text += ' ';
        text += (*this)[i];
    }
    return text;
}

Almanac almanac_of(const DayInfo& info) {
    namespace t = almanac_tables;
    const int day = epoch_day(info.date);
    const int day_stem = info.day_stem;
    const int day_branch = info.day_branch;
    const int day_place = cycle_place(day_stem, day_branch);
    const int month_place = cycle_of_solar_month(info.date);
    const int month_branch = month_place % 12;
    const CyclePlace year = lunar_year_cycle(info.lunar.year);
    const int year_place = cycle_place(year.stem, year.branch);

    Almanac a;
    a.officer = officers[mod(day_branch - month_branch, 12)];
    const Spirit& spirit = spirits[mod(day_branch - (2 * month_branch + 8), 12)];
    a.spirit = spirit.name;
    a.spirit_path = spirit.yellow_path ? "黄道" : "黑道";
    a.spirit_luck = spirit.yellow_path ? "吉" : "凶";
    const Lodge& lodge = lodges[mod(day + lodge_of_epoch_day, 28)];
    a.lodge = lodge.name;
    a.lodge_luck = lodge.lucky ? "吉" : "凶";
    a.lodge_animal = lodge.animal;
    a.clash_stem = stems[(day_stem + 4) % 10];
    a.clash_branch = branches[(day_branch + 6) % 12];
    a.clash_animal = animals[(day_branch + 6) % 12];
    a.sha = sha_by_branch[day_branch % 4];
    a.year_na_yin = na_yin[year_place / 2];
    a.month_na_yin = na_yin[month_place / 2];
    a.day_na_yin = na_yin[day_place / 2];
    a.peng_zu_stem = peng_zu_stems[day_stem];
    a.peng_zu_branch = peng_zu_branches[day_branch];
    a.fetus = fetus_places[day_place];
    a.joy = joy_by_stem[day_stem % 5];
    a.fortune = fortune_by_stem[day_stem % 5];
    a.wealth = wealth_by_stem[day_stem / 2];
    a.yang_noble = yang_noble_by_stem[day_stem];
    a.yin_noble = yin_noble_by_stem[day_stem];
    a.nine_star = nine_stars[nine_star_of(day, year_of(info.date))];
    const int month_day = month_place * 60 + day_place;
    a.yi = words_of(t::yi_ji_words, t::yi_ji_lists, t::yi_ji_list_words, t::yi_lists_by_month_day[month_day]);
    a.ji = words_of(t::yi_ji_words, t::yi_ji_lists, t::yi_ji_list_words, t::ji_lists_by_month_day[month_day]);
    const int spirit_day = mod(month_branch - 2, 12) * 60 + day_place;
    a.good_spirits = words_of(t::spirit_words, t::spirit_lists, t::spirit_list_words,
                              t::good_spirits_by_month_day[spirit_day]);
    a.bad_spirits = words_of(t::spirit_words, t::spirit_lists, t::spirit_list_words,
                             t::bad_spirits_by_month_day[spirit_day]);
    return a;
}

std::string clash_text(const Almanac& almanac) {
    std::string text = "(";
    text += almanac.clash_stem;
    text += almanac.clash_branch;
    text += ')';
    text += almanac.clash_animal;
    return text;
}

}  // namespace moonleaf
