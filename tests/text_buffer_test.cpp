#include "base/text_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace moonleaf {
namespace {

// Growing moves the bytes: what was kept before must survive every move, and
// what room gave but commit did not keep must not show.
TEST(TextBufferTest, KeepsEveryAppendAcrossGrowthAndOnlyWhatWasCommitted) {
    TextBuffer text;
    std::string expected;
    for (int i = 0; i < 3000; ++i) {
        text.number(i).character(i % 10 == 9 ? '\n' : ' ');
        expected += std::to_string(i) + (i % 10 == 9 ? '\n' : ' ');
        char* free = text.room(1000);  // more than is left, now and then
        free[0] = 'x';
        free[1] = 'y';
        if (i % 100 == 0) {
            text.commit(free + 1);
            expected += 'x';
        }
    }
    text.literal("-1").number(-123456789012LL);
    expected += "-1-123456789012";
    EXPECT_EQ(text.view(), expected);
    EXPECT_EQ(text.size(), expected.size());

    text.clear();
    EXPECT_EQ(text.view(), "");
    text.literal("again");
    EXPECT_EQ(text.view(), "again");
}

}  // namespace
}  // namespace moonleaf
