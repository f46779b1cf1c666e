// The names of the days counted from the solar terms (term_counted_days.h),
// in UTF-8: the pentads by the wording of the 《逸周书·时训解》 tradition
// that the almanacs print, 立春's first pentad first.
#pragma once

#include <array>

namespace moonleaf {

inline constexpr std::array<const char*, 4> fu_period_names = {"", "初伏", "中伏", "末伏"};
inline constexpr std::array<const char*, 10> nine_names = {"", "一九", "二九", "三九", "四九", "五九",
                                                           "六九", "七九", "八九", "九九"};
inline constexpr std::array<const char*, 6> term_counted_mark_names = {"", "入梅", "出梅", "春社", "秋社", "寒食"};
inline constexpr std::array<const char*, 3> pentad_ordinals = {"初候", "二候", "三候"};

inline constexpr std::array<const char*, 72> pentad_names = {
    "东风解冻", "蛰虫始振", "鱼陟负冰",      // 立春
    "獭祭鱼", "候雁北", "草木萌动",          // 雨水
    "桃始华", "仓庚鸣", "鹰化为鸠",          // 惊蛰
    "玄鸟至", "雷乃发声", "始电",            // 春分
    "桐始华", "田鼠化为鴽", "虹始见",        // 清明
    "萍始生", "鸣鸠拂其羽", "戴胜降于桑",    // 谷雨
    "蝼蝈鸣", "蚯蚓出", "王瓜生",            // 立夏
    "苦菜秀", "靡草死", "麦秋至",            // 小满
    "螳螂生", "鵙始鸣", "反舌无声",          // 芒种
    "鹿角解", "蜩始鸣", "半夏生",            // 夏至
    "温风至", "蟋蟀居壁", "鹰始挚",          // 小暑
    "腐草为萤", "土润溽暑", "大雨行时",      // 大暑
    "凉风至", "白露降", "寒蝉鸣",            // 立秋
    "鹰乃祭鸟", "天地始肃", "禾乃登",        // 处暑
    "鸿雁来", "玄鸟归", "群鸟养羞",          // 白露
    "雷始收声", "蛰虫坯户", "水始涸",        // 秋分
    "鸿雁来宾", "雀入大水为蛤", "菊有黄花",  // 寒露
    "豺乃祭兽", "草木黄落", "蛰虫咸俯",      // 霜降
    "水始冰", "地始冻", "雉入大水为蜃",      // 立冬
    "虹藏不见", "天气上升地气下降", "闭塞而成冬",  // 小雪
    "鹖鴠不鸣", "虎始交", "荔挺出",          // 大雪
    "蚯蚓结", "麋角解", "水泉动",            // 冬至
    "雁北乡", "鹊始巢", "雉始雊",            // 小寒
    "鸡始乳", "征鸟厉疾", "水泽腹坚",        // 大寒
};

}  // namespace moonleaf
