// The almanac of a day (黄历), as the desk and wall calendars print it under
// the date: the 建除 officer, the duty spirit with its 黄道/黑道, the lodge of
// the 28, 冲 and 煞, the three 纳音, 彭祖百忌, the 胎神's place, the
// directions of the five spirits, the day's 九星, the 吉神 and 凶煞, and 宜
// and 忌, by the rules of the 《协纪辨方书》 tradition.
//
// The month the almanac reckons by is the solar month, from one 节 to the
// next, the 节's own day opening it; the year of the year's 纳音 is the lunar
// year (from 正月初一). Every text is a UTF-8 view of static data: computing
// a day's almanac allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "calendar/day_info.h"

namespace moonleaf {

// Words of one list (宜, 忌, the 吉神, the 凶煞), in the tradition's order.
class AlmanacWords {
public:
    AlmanacWords() = default;
    AlmanacWords(const std::string_view* words, std::span<const std::uint8_t> numbers)
        : words_(words), numbers_(numbers) {}
    std::size_t size() const { return numbers_.size(); }
    std::string_view operator[](std::size_t i) const { return words_[numbers_[i]]; }
    // The words joined by one space.
    std::string joined() const;

private:
    const std::string_view* words_ = nullptr;
    std::span<const std::uint8_t> numbers_;
};

struct Almanac {
    std::string_view officer;         // 建除十二值星: 建 除 满 平 定 执 破 危 成 收 开 闭
    std::string_view spirit;          // the duty spirit (天神): 青龙 … 勾陈
    std::string_view spirit_path;     // 黄道 or 黑道
    std::string_view spirit_luck;     // 吉 or 凶
    std::string_view lodge;           // 角 … 轸
    std::string_view lodge_luck;      // 吉 or 凶
    std::string_view lodge_animal;    // 蛟 … 蚓
    std::string_view clash_stem;      // the 干支 the day clashes with (冲): 庚
    std::string_view clash_branch;    // 寅
    std::string_view clash_animal;    // 虎
    std::string_view sha;             // where the 煞 lies: 东 南 西 北
    std::string_view year_na_yin;     // 纳音 of the lunar year's 干支
    std::string_view month_na_yin;    // of the solar month's
    std::string_view day_na_yin;      // of the day's
    std::string_view peng_zu_stem;    // 彭祖百忌 of the day's stem: 甲不开仓财物耗散
    std::string_view peng_zu_branch;  // of its branch
    std::string_view fetus;           // the 胎神's place: 占门碓 外东南
    std::string_view joy;             // 喜神's direction: 东北
    std::string_view fortune;         // 福神's
    std::string_view wealth;          // 财神's
    std::string_view yang_noble;      // 阳贵人's
    std::string_view yin_noble;       // 阴贵人's
    std::string_view nine_star;       // number, colour, element, name by the Dipper: 九紫火隐元
    AlmanacWords good_spirits;        // 吉神宜趋
    AlmanacWords bad_spirits;         // 凶煞宜忌
    AlmanacWords yi;                  // 宜
    AlmanacWords ji;                  // 忌
};

// The almanac of the day that info describes (day_info_of), with its date
// in the calendar's range.
Almanac almanac_of(const DayInfo& info);

// 冲 as the almanac writes it: (庚寅)虎.
std::string clash_text(const Almanac& almanac);

}  // namespace moonleaf
