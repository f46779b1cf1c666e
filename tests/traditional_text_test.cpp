#include <gtest/gtest.h>

#include <string>

#include "glyphs/traditional_text.h"

namespace moonleaf {
namespace {

// What the shipped files and a family's notes hold, converted: phrases
// before characters (头发 is 頭髮, not 頭發), the longest phrase first,
// Taiwan's forms (為, 裡), and text in no Chinese as it is.
TEST(TraditionalText, ConvertsPhrasesThenCharacters) {
    struct Case {
        const char* simplified;
        const char* traditional;
    };
    const Case cases[] = {
        {"春节", "春節"},
        {"劳动节", "勞動節"},
        {"国庆节", "國慶節"},
        {"腊八节", "臘八節"},
        {"除夕", "除夕"},
        {"奶奶生日", "奶奶生日"},
        {"剪头发", "剪頭髮"},
        {"发财", "發財"},
        {"干燥的天气", "乾燥的天氣"},
        {"干部会议", "幹部會議"},
        {"为妈妈买花", "為媽媽買花"},
        {"家里吃饭", "家裡吃飯"},
        {"José 生日 (1950)", "José 生日 (1950)"},
        {"Grandma's birthday", "Grandma's birthday"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(traditional_text(c.simplified), c.traditional) << c.simplified;
        EXPECT_EQ(traditional_note(c.simplified), c.traditional) << c.simplified;
    }
}

// A byte that is not UTF-8 goes through as it is, and the characters
// around it are still converted.
TEST(TraditionalText, KeepsBytesThatAreNotUtf8) {
    EXPECT_EQ(traditional_text("\xE9\xBE春节\xFF"), "\xE9\xBE春節\xFF");
    EXPECT_EQ(traditional_text("节\xE8"), "節\xE8");
}

// A note written in traditional characters stays as written, though the
// conversion alone would change the characters both scripts write (萬里
// would become 萬裡, 干擾 幹擾, 丑時 醜時); one with a simplified character
// is converted whole.
TEST(TraditionalText, LeavesNotesWrittenInTraditional) {
    const char* written[] = {"萬里長城", "不干擾", "丑時出生", "祖母生日", "結婚紀念日", "春節", "頭髮", "爲人民服務"};
    for (const char* note : written) EXPECT_EQ(traditional_note(note), note) << note;
    EXPECT_NE(traditional_text("萬里長城"), "萬里長城");
    EXPECT_EQ(traditional_note("万里长城"), "萬里長城");
    EXPECT_EQ(traditional_note("萬里长城"), traditional_text("萬里长城"));
}

}  // namespace
}  // namespace moonleaf
