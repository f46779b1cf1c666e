#include "glyphs/year_name.h"

#include <array>
#include <cstddef>

#include "glyphs/phrases.h"

namespace moonleaf {
namespace {

// The animal of each branch, rat first, as the two scripts write it; the
// animals are no glyphs, since the bitmap pages never name them.
struct Animal {
    char32_t simplified;
    char32_t traditional;
};
constexpr std::array<Animal, 12> animals = {{
    {U'鼠', U'鼠'}, {U'牛', U'牛'}, {U'虎', U'虎'}, {U'兔', U'兔'}, {U'龙', U'龍'}, {U'蛇', U'蛇'},
    {U'马', U'馬'}, {U'羊', U'羊'}, {U'猴', U'猴'}, {U'鸡', U'雞'}, {U'狗', U'狗'}, {U'猪', U'豬'},
}};

}  // namespace

std::u32string lunar_year_name(int stem, int branch, ChineseScript script) {
    std::u32string name = glyph_characters(stem_names[static_cast<std::size_t>(stem)], script) +
                          glyph_characters(branch_names[static_cast<std::size_t>(branch)], script) +
                          glyph_characters(year_mark, script);
    name.push_back(U' ');
    const Animal& animal = animals[static_cast<std::size_t>(branch)];
    name.push_back(script == ChineseScript::traditional ? animal.traditional : animal.simplified);
    return name + glyph_characters(year_mark, script);
}

}  // namespace moonleaf
