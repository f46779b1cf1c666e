/*
 * Turns the Chinese texts of an almanac into English names or toneless pinyin by looking each up
 * in constant tables. The short lists, of 28 entries at the longest, are scanned from the front;
 * the long word list goes through a hash index built at compile time. clash_english joins the
 * pinyin of a stem and a branch, found by their place in a string of characters, with an animal
 * from a short list. Nothing defined here changes at run time, so the functions can be called in
 * any order. Matching is byte for byte, and a table lookup that finds nothing gives an empty view.
 */
#include "almanac/almanac_english.h"

#include <array>
#include <cstddef>
#include <cstdint>

#include "calendar/pinyin_names.h"

namespace moonleaf {
namespace {

using std::string_view;

// A Chinese text and its rendering, which in word_pinyin is pinyin and not English. Both views
// point at string literals, so what the lookups hand out stays valid for the whole run.
struct EnglishName {
    string_view chinese;
    string_view english;
};

// The twelve officers of 建除 as the English almanacs (the Tong Shu in
// English) render them.
constexpr std::array<EnglishName, 12> english_officers{{{"建", "Establish"}, {"除", "Remove"},     {"满", "Full"},
                                         {"平", "Balance"},   {"定", "Stable"},     {"执", "Initiate"},
                                         {"破", "Destruction"}, {"危", "Danger"},   {"成", "Success"},
                                         {"收", "Receive"},   {"开", "Open"},       {"闭", "Close"}}};

// The twelve duty spirits: the four beasts of the quarters by their usual
// names, the rest as their names read.
constexpr std::array<EnglishName, 12> english_spirits{{{"青龙", "Azure Dragon"},   {"明堂", "Bright Hall"},
                                        {"天刑", "Heavenly Punishment"}, {"朱雀", "Vermilion Bird"},
                                        {"金匮", "Golden Coffer"},  {"天德", "Heavenly Virtue"},
                                        {"白虎", "White Tiger"},    {"玉堂", "Jade Hall"},
                                        {"天牢", "Heavenly Prison"}, {"玄武", "Black Tortoise"},
                                        {"司命", "Life Governor"},  {"勾陈", "Curved Array"}}};

constexpr std::array<EnglishName, 2> english_paths{{{"黄道", "yellow path"}, {"黑道", "black path"}}};
constexpr std::array<EnglishName, 2> english_lucks{{{"吉", "lucky"}, {"凶", "unlucky"}}};

// The 28 lodges by the names astronomy gives the Chinese constellations.
constexpr std::array<EnglishName, 28> english_lodges{{
    {"角", "Horn"},         {"亢", "Neck"},        {"氐", "Root"},       {"房", "Room"},
    {"心", "Heart"},        {"尾", "Tail"},        {"箕", "Winnowing Basket"}, {"斗", "Dipper"},
    {"牛", "Ox"},           {"女", "Girl"},        {"虚", "Emptiness"},  {"危", "Rooftop"},
    {"室", "Encampment"},   {"壁", "Wall"},        {"奎", "Legs"},       {"娄", "Bond"},
    {"胃", "Stomach"},      {"昴", "Hairy Head"},  {"毕", "Net"},        {"觜", "Turtle Beak"},
    {"参", "Three Stars"},  {"井", "Well"},        {"鬼", "Ghost"},      {"柳", "Willow"},
    {"星", "Star"},         {"张", "Extended Net"}, {"翼", "Wings"},     {"轸", "Chariot"},
}};

// The quarters where 煞 lies, and the eight points the spirits face; 正
// is the point itself.
constexpr std::array<EnglishName, 12> english_directions{{{"东", "east"},       {"南", "south"},     {"西", "west"},
                                           {"北", "north"},      {"正东", "east"},    {"正南", "south"},
                                           {"正西", "west"},     {"正北", "north"},   {"东北", "northeast"},
                                           {"东南", "southeast"}, {"西南", "southwest"}, {"西北", "northwest"}}};

// The twelve animals of the branches, 鼠 (子) first.
constexpr std::array<EnglishName, 12> english_animals{{{"鼠", "Rat"},   {"牛", "Ox"},     {"虎", "Tiger"},  {"兔", "Rabbit"},
                                        {"龙", "Dragon"}, {"蛇", "Snake"}, {"马", "Horse"},  {"羊", "Goat"},
                                        {"猴", "Monkey"}, {"鸡", "Rooster"}, {"狗", "Dog"},  {"猪", "Pig"}}};

// The stems and the branches in their order, three bytes of UTF-8 each,
// for their place in stem_pinyin and branch_pinyin.
constexpr string_view stem_characters = "甲乙丙丁戊己庚辛壬癸";
// The order is the index: 寅, the third character, begins at byte 6 and gives 2. Moving or
// inserting a character would shift the names read from branch_pinyin for those after it.
constexpr string_view branch_characters = "子丑寅卯辰巳午未申酉戌亥";

// Every word of 宜 and 忌 and every 吉神 and 凶煞 in pinyin without tone
// marks, one word without blanks, an apostrophe before a syllable that opens
// with a vowel (tian'en). Sorted by the UTF-8 bytes of the Chinese, which
// shows a word written twice.
constexpr EnglishName word_pinyin[] = {
    {"七符", "qifu"}, {"七鸟", "qiniao"}, {"三丧", "sansang"}, {"三合", "sanhe"}, {"三阴", "sanyin"},
    {"上梁", "shangliang"}, {"不将", "bujiang"}, {"临日", "linri"}, {"乘船", "chengchuan"}, {"九坎", "jiukan"},
    {"九焦", "jiujiao"}, {"九空", "jiukong"}, {"九虎", "jiuhu"}, {"习艺", "xiyi"}, {"了戾", "liaoli"},
    {"五合", "wuhe"}, {"五墓", "wumu"}, {"五富", "wufu"}, {"五离", "wuli"}, {"五虚", "wuxu"}, {"交易", "jiaoyi"},
    {"伐木", "famu"}, {"会亲友", "huiqinyou"}, {"作梁", "zuoliang"}, {"作灶", "zuozao"}, {"修坟", "xiufen"},
    {"修造", "xiuzao"}, {"修门", "xiumen"}, {"修饰垣墙", "xiushiyuanqiang"}, {"元武", "yuanwu"}, {"入学", "ruxue"},
    {"入宅", "ruzhai"}, {"入殓", "rulian"}, {"八专", "bazhuan"}, {"八风", "bafeng"}, {"八龙", "balong"},
    {"六仪", "liuyi"}, {"六合", "liuhe"}, {"六蛇", "liushe"}, {"冠笄", "guanji"}, {"出火", "chuhuo"},
    {"出行", "chuxing"}, {"出货财", "chuhuocai"}, {"分居", "fenju"}, {"割蜜", "gemi"}, {"动土", "dongtu"},
    {"劫煞", "jiesha"}, {"勾陈", "gouchen"}, {"单阴", "danyin"}, {"厌对", "yandui"}, {"取渔", "quyu"},
    {"司命", "siming"}, {"合寿木", "heshoumu"}, {"合帐", "hezhang"}, {"合脊", "heji"}, {"吉期", "jiqi"},
    {"启钻", "qizuan"}, {"咸池", "xianchi"}, {"四击", "siji"}, {"四废", "sifei"}, {"四忌", "siji"},
    {"四相", "sixiang"}, {"四离", "sili"}, {"四穷", "siqiong"}, {"四耗", "sihao"}, {"土府", "tufu"},
    {"土符", "tufu"}, {"圣心", "shengxin"}, {"地囊", "dinang"}, {"地火", "dihuo"}, {"坏垣", "huaiyuan"},
    {"塑绘", "suhui"}, {"塞穴", "saixue"}, {"复日", "furi"}, {"大会", "dahui"}, {"大时", "dashi"},
    {"大煞", "dasha"}, {"大耗", "dahao"}, {"大败", "dabai"}, {"大退", "datui"}, {"天仓", "tiancang"},
    {"天刑", "tianxing"}, {"天医", "tianyi"}, {"天后", "tianhou"}, {"天吏", "tianli"}, {"天喜", "tianxi"},
    {"天巫", "tianwu"}, {"天德", "tiande"}, {"天德合", "tiandehe"}, {"天恩", "tian'en"}, {"天愿", "tianyuan"},
    {"天火", "tianhuo"}, {"天牢", "tianlao"}, {"天狗", "tiangou"}, {"天符", "tianfu"}, {"天罡", "tiangang"},
    {"天贼", "tianzei"}, {"天赦", "tianshe"}, {"天马", "tianma"}, {"嫁娶", "jiaqu"}, {"孤辰", "guchen"},
    {"孤阳", "guyang"}, {"守日", "shouri"}, {"安床", "anchuang"}, {"安机械", "anjixie"}, {"安碓磑", "anduiwei"},
    {"安葬", "anzang"}, {"安门", "anmen"}, {"安香", "anxiang"}, {"官日", "guanri"}, {"定磉", "dingsang"},
    {"宝光", "baoguang"}, {"小会", "xiaohui"}, {"小时", "xiaoshi"}, {"小耗", "xiaohao"}, {"岁薄", "suibo"},
    {"平治道涂", "pingzhidaotu"}, {"开仓", "kaicang"}, {"开光", "kaiguang"}, {"开厕", "kaice"}, {"开市", "kaishi"},
    {"开柱眼", "kaizhuyan"}, {"开池", "kaichi"}, {"开渠", "kaiqu"}, {"开生坟", "kaishengfen"}, {"归宁", "guining"},
    {"归岫", "guixiu"}, {"归忌", "guiji"}, {"往亡", "wangwang"}, {"成日", "chengri"}, {"成服", "chengfu"},
    {"扫舍", "saoshe"}, {"拆卸", "chaixie"}, {"招摇", "zhaoyao"}, {"挂匾", "guabian"}, {"捕捉", "buzhuo"},
    {"掘井", "juejing"}, {"探病", "tanbing"}, {"放水", "fangshui"}, {"教牛马", "jiaoniuma"}, {"敬安", "jing'an"},
    {"整手足甲", "zhengshouzujia"}, {"斋醮", "zhaijiao"}, {"断蚁", "duanyi"}, {"无", "wu"}, {"时德", "shide"},
    {"时阳", "shiyang"}, {"时阴", "shiyin"}, {"明堂", "mingtang"}, {"普护", "puhu"}, {"普渡", "pudu"},
    {"月刑", "yuexing"}, {"月厌", "yueyan"}, {"月害", "yuehai"}, {"月建", "yuejian"}, {"月德", "yuede"},
    {"月德合", "yuedehe"}, {"月恩", "yue'en"}, {"月煞", "yuesha"}, {"月破", "yuepo"}, {"月空", "yuekong"},
    {"月虚", "yuexu"}, {"朱雀", "zhuque"}, {"架马", "jiama"}, {"栽种", "zaizhong"}, {"死气", "siqi"},
    {"死神", "sishen"}, {"母仓", "mucang"}, {"民日", "minri"}, {"求医", "qiuyi"}, {"求嗣", "qiusi"},
    {"沐浴", "muyu"}, {"河魁", "hekui"}, {"治病", "zhibing"}, {"游祸", "youhuo"}, {"灾煞", "zaisha"},
    {"牧养", "muyang"}, {"玉堂", "yutang"}, {"玉宇", "yuyu"}, {"王日", "wangri"}, {"理发", "lifa"},
    {"生气", "shengqi"}, {"畋猎", "tianlie"}, {"白虎", "baihu"}, {"益后", "yihou"}, {"盖屋", "gaiwu"},
    {"相日", "xiangri"}, {"破土", "potu"}, {"破屋", "powu"}, {"祈福", "qifu"}, {"祭祀", "jisi"}, {"福德", "fude"},
    {"福生", "fusheng"}, {"移徙", "yixi"}, {"移柩", "yijiu"}, {"立券", "liquan"}, {"立碑", "libei"},
    {"竖柱", "shuzhu"}, {"筑堤", "zhudi"}, {"纯阳", "chunyang"}, {"纯阴", "chunyin"}, {"纳婿", "naxu"},
    {"纳畜", "nachu"}, {"纳财", "nacai"}, {"纳采", "nacai"}, {"经络", "jingluo"}, {"结网", "jiewang"},
    {"绝阳", "jueyang"}, {"绝阴", "jueyin"}, {"续世", "xushi"}, {"置产", "zhichan"}, {"致死", "zhisi"},
    {"血忌", "xueji"}, {"血支", "xuezhi"}, {"行丧", "xingsang"}, {"行狠", "xinghen"}, {"补垣", "buyuan"},
    {"裁衣", "caiyi"}, {"要安", "yao'an"}, {"解神", "jieshen"}, {"解除", "jiechu"}, {"触水龙", "chushuilong"},
    {"订盟", "dingmeng"}, {"词讼", "cisong"}, {"诸事不宜", "zhushibuyi"}, {"谢土", "xietu"}, {"赴任", "furen"},
    {"起基", "qiji"}, {"进人口", "jinrenkou"}, {"逐阵", "zhuzhen"}, {"造仓", "zaocang"}, {"造庙", "zaomiao"},
    {"造桥", "zaoqiao"}, {"造畜稠", "zaochuchou"}, {"造船", "zaochuan"}, {"造车器", "zaocheqi"},
    {"酬神", "choushen"}, {"重日", "chongri"}, {"金匮", "jinkui"}, {"金堂", "jintang"}, {"针灸", "zhenjiu"},
    {"问名", "wenming"}, {"阳德", "yangde"}, {"阳破阴冲", "yangpoyinchong"}, {"阳错", "yangcuo"},
    {"阳错阴冲", "yangcuoyinchong"}, {"阴位", "yinwei"}, {"阴德", "yinde"}, {"阴神", "yinshen"},
    {"阴道冲阳", "yindaochongyang"}, {"阴错", "yincuo"}, {"阴阳交破", "yinyangjiaopo"}, {"阴阳俱错", "yinyangjucuo"},
    {"阴阳击冲", "yinyangjichong"}, {"除服", "chufu"}, {"除神", "chushen"}, {"雇佣", "guyong"}, {"雕刻", "diaoke"},
    {"青龙", "qinglong"}, {"馀事勿取", "yushiwuqu"}, {"驿马", "yima"}, {"鬼哭", "guiku"}, {"鸣吠", "mingfei"},
    {"鸣吠对", "mingfeidui"},
};

// Compares each entry with the one before it. The test is strictly less, so two equal neighbours
// fail it as well as two in the wrong order. The lookup goes by hash and needs no order; it is
// repeats that would hurt, since the later of two equal words would take a slot of its own and
// never be reached.
constexpr bool sorted_by_chinese() {
    for (std::size_t i = 1; i < std::size(word_pinyin); ++i)
        if (!(word_pinyin[i - 1].chinese < word_pinyin[i].chinese)) return false;
    return true;
}
static_assert(sorted_by_chinese(), "the pinyin table must stay sorted by its Chinese, without repeats");

// A year's agenda looks up some ten thousand words: a hash table, made at
// compile time, finds each at the first or second slot. An entry is a
// place in word_pinyin plus one, 0 for an empty slot.
constexpr std::uint32_t word_hash(string_view word) {
    // The 32-bit product wraps by design. The cast in the loop matters because the bytes of
    // Chinese UTF-8 lie above 0x7F: a signed char would be sign-extended and alter the upper bits
    // too.
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : word) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// Places the words by open addressing with linear probing. The size must stay a power of two, for
// the mask to stand in for a remainder, and larger than the number of words: at least one slot has
// to remain empty, or the search for an unknown word in almanac_word_pinyin would never end.
constexpr std::array<std::uint16_t, 1024> pinyin_slots_of() {
    std::array<std::uint16_t, 1024> slots{};
    for (std::size_t i = 0; i < std::size(word_pinyin); ++i) {
        // The low ten bits of the hash choose the first slot. When it is taken the next free one
        // is used, and the mask wraps slot 1023 round to 0.
        std::size_t slot = word_hash(word_pinyin[i].chinese) & (slots.size() - 1);
        while (slots[slot] != 0) slot = (slot + 1) & (slots.size() - 1);
        // Plus one keeps the first word, 七符 at index 0, apart from an empty slot: it is stored as
        // 1.
        slots[slot] = static_cast<std::uint16_t>(i + 1);
    }
    return slots;
}
// As a constexpr variable it must be computed by the compiler, so a run pays nothing to build it
// and it is ready before any other initialisation.
constexpr std::array<std::uint16_t, 1024> pinyin_slots = pinyin_slots_of();

// One scan for the short tables of any length. The caller chooses the table, and that choice
// carries meaning: 危 is Danger among the officers but Rooftop among the lodges, so the lists
// cannot be merged into one.
template <std::size_t N>
string_view english_of(const std::array<EnglishName, N>& names, string_view chinese) {
    for (const EnglishName& name : names)
        if (name.chinese == chinese) return name.english;
    return {};
}

// The place of one character among the characters; npos for another text.
std::size_t place_of(string_view characters, string_view chinese) {
    // The length test lets through just one three-byte character; without it an empty text would
    // be found at 0 and pass for the first character.
    const std::size_t at = chinese.size() == 3 ? characters.find(chinese) : string_view::npos;
    // A match must start on a character's first byte, so an offset that is no multiple of three is
    // refused. 丙 is found at byte 6 and gives 2.
    return at == string_view::npos || at % 3 != 0 ? string_view::npos : at / 3;
}

}  // namespace

// An officer's text is the bare character, without 日 or any other addition, as the comparison
// takes no part of a text for the whole.
string_view officer_english(string_view officer) { return english_of(english_officers, officer); }
string_view spirit_english(string_view spirit) { return english_of(english_spirits, spirit); }
string_view path_english(string_view path) { return english_of(english_paths, path); }
string_view luck_english(string_view luck) { return english_of(english_lucks, luck); }
string_view lodge_english(string_view lodge) { return english_of(english_lodges, lodge); }
// Several texts share one English name here, 东 and 正东 both giving east, so the result cannot be
// turned back into the Chinese.
string_view direction_english(string_view direction) { return english_of(english_directions, direction); }
string_view animal_english(string_view animal) { return english_of(english_animals, animal); }

// Follows the same path that pinyin_slots_of took when it placed the word: same hash, same mask,
// same step to the next slot. A change to one of the two must be made in the other, or words in
// the table would no longer be found.
string_view almanac_word_pinyin(string_view word) {
    const std::size_t mask = pinyin_slots.size() - 1;
    for (std::size_t slot = word_hash(word) & mask;; slot = (slot + 1) & mask) {
        const std::uint16_t entry = pinyin_slots[slot];
        // Words are never removed from the index, so an empty slot proves the word absent: it
        // would have been placed here at the latest.
        if (entry == 0) return {};
        // Different words can share a slot or be pushed along by a neighbour, so the Chinese
        // itself is compared; minus one undoes the shift made when the entry was stored.
        if (word_pinyin[entry - 1].chinese == word) return word_pinyin[entry - 1].english;
    }
}

// For 庚, 寅 and 虎 the places are 6 and 2, which select the two pinyin names; the second is joined
// in lower case and the animal follows in brackets, giving "Gengyin (Tiger)".
std::string clash_english(const Almanac& almanac) {
    const std::size_t stem = place_of(stem_characters, almanac.clash_stem);
    const std::size_t branch = place_of(branch_characters, almanac.clash_branch);
    // Both places are checked before either array is read, since npos as an index would reach far
    // outside it.
    if (stem == string_view::npos || branch == string_view::npos) return {};
    std::string text = stem_pinyin[stem];
    const string_view branch_name = branch_pinyin[branch];
    // Lowers the first letter by its distance from 'A', whatever the locale: 'Y' is 89, less 65
    // plus 97 makes 121, 'y'. This relies on the branch names being non-empty and starting with an
    // ASCII capital.
    text += static_cast<char>(branch_name[0] - 'A' + 'a');
    text += branch_name.substr(1);
    text += " (";
    text += animal_english(almanac.clash_animal);
    text += ')';
    return text;
}

}  // namespace moonleaf
