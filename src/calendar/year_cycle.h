// A lunar year's place in the sixty-year cycle, by its heavenly stem and
// earthly branch; the branch also gives the year's animal.
#pragma once

namespace moonleaf {

struct CyclePlace {
    int stem;    // 0..9
    int branch;  // 0..11, the rat first
};

// 4 AD was the first year of a cycle, the stem and branch both first.
constexpr CyclePlace lunar_year_cycle(int lunar_year) {
    const int cycle = ((lunar_year - 4) % 60 + 60) % 60;
    return {cycle % 10, cycle % 12};
}

static_assert(lunar_year_cycle(1984).stem == 0 && lunar_year_cycle(1984).branch == 0);
static_assert(lunar_year_cycle(2025).stem == 1 && lunar_year_cycle(2025).branch == 5);
static_assert(lunar_year_cycle(3).stem == 9 && lunar_year_cycle(3).branch == 11);

}  // namespace moonleaf
