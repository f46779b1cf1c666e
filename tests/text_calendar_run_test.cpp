// The text calendars as the program writes them, checked by decoding the GB,
// HZ and BIG-5 output with Python's codecs.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::RunResult;
using testing::TempDir;
using testing::run_command;
using testing::run_moonleaf;

struct Encoding {
    const char* option;
    const char* codec;
};
constexpr Encoding gb{"-g", "gb2312"};
constexpr Encoding hz{"-z", "hz"};
constexpr Encoding big5{"-b", "big5"};
constexpr Encoding encodings[] = {gb, hz, big5};

bool is_hz(const Encoding& e) { return std::string_view(e.option) == hz.option; }

std::string run(const std::vector<std::string>& arguments) {
    const RunResult r = run_moonleaf(arguments);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.out;
}

// The bytes decoded with the codec, as UTF-8; a decoding error fails the test.
std::string decode(const std::string& bytes, const char* codec) {
    TempDir dir;
    const auto file = dir.write("calendar.txt", bytes);
    const RunResult r = run_command(
        {MOONLEAF_PYTHON, "-c",
         "import sys\n"
         "data = open(sys.argv[1], 'rb').read()\n"
         "sys.stdout.buffer.write(data.decode(sys.argv[2]).encode('utf-8'))\n",
         file.string(), codec});
    EXPECT_EQ(r.status, 0) << codec << ": " << r.err;
    return r.out;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// Whether the HZ text switches to GB only for Chinese codes: every "~{" is
// followed by one or more two-byte codes (0x21..0x7E each, no space) and "~}",
// and no byte outside the brackets has bit 7 set. Returns the number of runs.
int check_hz_runs(const std::string& text) {
    int runs = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        EXPECT_LT(byte, 0x80u) << "at " << i;
        if (text.compare(i, 2, "~{") != 0) {
            EXPECT_NE(text[i], '~') << "stray tilde at " << i;
            ++i;
            continue;
        }
        ++runs;
        std::size_t j = i + 2;
        int codes = 0;
        for (; j + 1 < text.size() && text.compare(j, 2, "~}") != 0; j += 2, ++codes) {
            for (std::size_t k = j; k < j + 2; ++k) {
                const auto b = static_cast<unsigned char>(text[k]);
                EXPECT_TRUE(b >= 0x21 && b <= 0x7E) << "byte " << int(b) << " inside brackets at " << k;
            }
        }
        EXPECT_GT(codes, 0) << "empty run at " << i;
        EXPECT_EQ(text.compare(j, 2, "~}"), 0) << "unclosed run at " << i;
        i = j + 2;
    }
    return runs;
}

TEST(ChineseCalendarRun, WholeYearsDecodeInEveryEncoding) {
    for (const Encoding& e : encodings) {
        for (bool bazi : {false, true}) {
            std::vector<std::string> arguments = {e.option, "-y", "2020", "-m", "0"};
            if (bazi) arguments.push_back("-8");
            const std::string bytes = run(arguments);
            const std::string text = decode(bytes, e.codec);
            for (const char* month : {"January 2020", "June 2020", "December 2020"})
                EXPECT_NE(text.find(month), std::string::npos) << e.codec << " " << month;
            if (is_hz(e)) check_hz_runs(bytes);
        }
    }
}

// The UTF-8 calendars are the GB and BIG-5 ones in other bytes: every year,
// with and without Ba Zi, decoded from GB (simplified) and BIG-5 (traditional)
// by Python's codecs gives the same characters on the same lines, so the
// UTF-8 cells, padded by columns, stand where the GB cells stand.
TEST(Utf8CalendarRun, EveryYearIsTheGbOrBig5CalendarDecoded) {
    const struct {
        const char* utf8_option;
        Encoding encoding;
    } pairs[] = {{"-u", gb}, {"-t", big5}};
    TempDir dir;
    int files = 0;
    for (int year = 1841; year <= 2100; ++year) {
        for (bool bazi : {false, true}) {
            for (const auto& p : pairs) {
                std::vector<std::string> arguments = {"-y", std::to_string(year), "-m", "0"};
                if (bazi) arguments.push_back("-8");
                const std::string name = std::to_string(year) + (bazi ? "-8" : "") + p.utf8_option;
                arguments.push_back(p.utf8_option);
                dir.write(name + ".utf8", run(arguments));
                arguments.back() = p.encoding.option;
                dir.write(name + "." + p.encoding.codec, run(arguments));
                ++files;
            }
        }
    }
    // One Python for all the files: it names the first files whose decoded
    // text differs, with the first line that does.
    const RunResult r = run_command(
        {MOONLEAF_PYTHON, "-c",
         "import pathlib, sys\n"
         "checked = differ = 0\n"
         "for utf8 in sorted(pathlib.Path(sys.argv[1]).glob('*.utf8')):\n"
         "    for coded in utf8.parent.glob(utf8.stem + '.*'):\n"
         "        if coded.suffix == '.utf8': continue\n"
         "        want = coded.read_bytes().decode(coded.suffix[1:]).split('\\n')\n"
         "        got = utf8.read_bytes().decode('utf-8').split('\\n')\n"
         "        checked += 1\n"
         "        if got != want:\n"
         "            differ += 1\n"
         "            n = next((i for i, (a, b) in enumerate(zip(got, want)) if a != b), min(len(got), len(want)))\n"
         "            if differ <= 5: print(utf8.name, 'line', n + 1, repr(got[n:n + 1]), repr(want[n:n + 1]))\n"
         "print('checked', checked)\n",
         dir.path().string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "checked " + std::to_string(files) + "\n");
}

TEST(ChineseCalendarRun, MayTwoThousand) {
    const struct {
        Encoding encoding;
        const char* first_row;
    } cases[] = {
        {gb, "           1 廿七    2 廿八    3 廿九    4 四月    5 立夏    6 初三   "},
        {big5, "           1 廿七    2 廿八    3 廿九    4 四月    5 立夏    6 初三   "},
        {hz, "           1廿七 2廿八 3廿九 4四月 5立夏 6初三"},
    };
    for (const auto& c : cases) {
        const std::string bytes = run({c.encoding.option, "-y", "2000", "-m", "5"});
        const auto lines = lines_of(decode(bytes, c.encoding.codec));
        ASSERT_EQ(lines.size(), 12u) << c.encoding.codec;
        EXPECT_EQ(lines[2], std::string(32, ' ') + "May 2000");
        EXPECT_EQ(lines[6], c.first_row) << c.encoding.codec;
        // Every row is 70 bytes of the file: no cell of this month is wider.
        const auto rows = lines_of(bytes);
        ASSERT_EQ(rows.size(), 12u);
        for (std::size_t r = 6; r < 12; ++r) EXPECT_EQ(rows[r].size(), 70u) << c.encoding.codec << " row " << r;
    }
}

TEST(ChineseCalendarRun, LeapMonthsAndLongMonthNames) {
    const struct {
        Encoding encoding;
        const char* year;
        const char* month;
        const char* cell;  // decoded
    } cases[] = {
        {gb, "2023", "3", "22 闰二月 "},    {big5, "2023", "3", "22 閏二月 "},   {hz, "2023", "3", "22闰二月"},
        {gb, "2020", "5", "23 闰四月 "},    {big5, "2020", "5", "23 閏四月 "},   {hz, "2020", "5", "23闰四月"},
        {gb, "2020", "12", "15 十一月 16"}, {big5, "2020", "12", "15 十一月 16"}, {hz, "2020", "12", "15十一月16"},
        {gb, "2021", "1", "13 十二月 14"},  {big5, "2021", "1", "13 十二月 14"},  {hz, "2021", "1", "13十二月14"},
        {gb, "2020", "8", "22 处暑   \n"}, {big5, "2020", "8", "22 處暑   \n"}, {hz, "2020", "8", "22处暑\n"},
        {gb, "2033", "12", "22 闰十一月23"}, {big5, "2033", "12", "22 閏十一月23"}, {hz, "2033", "12", "22闰十一月23"},
    };
    for (const auto& c : cases) {
        const std::string text = decode(run({c.encoding.option, "-y", c.year, "-m", c.month}), c.encoding.codec);
        EXPECT_NE(text.find(c.cell), std::string::npos) << c.encoding.codec << " " << c.year << "-" << c.month;
    }
}

TEST(ChineseCalendarRun, WiderCellsPushTheirRow) {
    // The row of 22 December 2033, which begins a leap eleventh month.
    const struct {
        Encoding encoding;
        std::size_t width;
    } cases[] = {{gb, 71}, {big5, 71}, {hz, 74}};
    for (const auto& c : cases) {
        const auto lines = lines_of(run({c.encoding.option, "-y", "2033", "-m", "12"}));
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[9].size(), c.width) << c.encoding.codec;
    }
    // In HZ a month name of three characters takes two bytes more (15 December 2020).
    EXPECT_EQ(lines_of(run({"-z", "-y", "2020", "-m", "12"}))[8].size(), 72u);
}

TEST(ChineseCalendarRun, BaZiTitleHasThePillarsOfTheFirstDayAndFromWhenTheyChange) {
    // 1 May 2020 lies in the fourth month of Geng-Zi, Xin-Si; the leap fourth
    // month that repeats it begins on 23 May. 1 May 2020 is a Jia-Chen day,
    // 2 May a Yi-Si day.
    const struct {
        Encoding encoding;
        const char* title;
        const char* change;
        std::string first_row;
    } cases[] = {
        {gb, "May 2020  [庚子年 辛巳月]", "23日 [庚子年 闰辛巳月]", std::string(50, ' ') + " 1 甲辰    2 乙巳   "},
        {big5, "May 2020  [庚子年 辛巳月]", "23日 [庚子年 閏辛巳月]", std::string(50, ' ') + " 1 甲辰    2 乙巳   "},
        {hz, "May 2020  [庚子年 辛巳月]", "23日 [庚子年 闰辛巳月]", std::string(50, ' ') + " 1甲辰 2乙巳"},
    };
    for (const auto& c : cases) {
        const std::string bytes = run({c.encoding.option, "-8", "-y", "2020", "-m", "5"});
        const auto lines = lines_of(decode(bytes, c.encoding.codec));
        ASSERT_GE(lines.size(), 13u);
        EXPECT_EQ(lines[2], std::string(22, ' ') + c.title) << c.encoding.codec;
        EXPECT_EQ(lines[3], std::string(27, ' ') + c.change) << c.encoding.codec;
        EXPECT_EQ(lines[7], c.first_row) << c.encoding.codec;
        if (is_hz(c.encoding)) check_hz_runs(bytes);
    }
}

TEST(BaZiTableRun, FollowsTheCalendarInItsForm) {
    const std::string header = "Hour 23-01 01-03 03-05 05-07 07-09 09-11 11-13 13-15 15-17 17-19 19-21 21-23 ";
    const std::string jia_row = "甲日  甲子  乙丑  丙寅  丁卯  戊辰  己巳  庚午  辛未  壬申  癸酉  甲戌  乙亥";

    // A GB calendar ends with the table in GB codes. (The page modes draw it as
    // a page of their document instead: ba_zi_page_end_to_end_test.) The
    // calendar's heading has two lines: May 2020 holds the start of a lunar month.
    const auto lines = lines_of(decode(run({"-8", "-g", "-y", "2020", "-m", "5"}), gb.codec));
    ASSERT_EQ(lines.size(), 13u + 13u);
    EXPECT_EQ(lines[13], header);
    EXPECT_EQ(lines[14], jia_row);
    EXPECT_EQ(lines[23], "癸日  壬子  癸丑  甲寅  乙卯  丙辰  丁巳  戊午  己未  庚申  辛酉  壬戌  癸亥");
    EXPECT_EQ(lines[24], "23-01 is the Zi hour from 23:00 the evening before the day:");

    // BIG-5 and HZ calendars end with the table in their encoding, ASCII with the letters and the legend.
    EXPECT_EQ(lines_of(decode(run({"-8", "-b", "-y", "2020", "-m", "5"}), big5.codec))[14], jia_row);
    const std::string hz_run = run({"-8", "-z", "-y", "2020", "-m", "5"});
    const auto hz_lines = lines_of(decode(hz_run, hz.codec));
    EXPECT_EQ(hz_lines[13], "  " + header);
    EXPECT_EQ(hz_lines[14], "甲日　甲子　乙丑　丙寅　丁卯　戊辰　己巳　庚午　辛未　壬申　癸酉　甲戌　乙亥");
    const auto ascii = lines_of(run({"-8", "-a", "-y", "2020", "-m", "5"}));
    ASSERT_EQ(ascii.size(), 13u + 17u);
    EXPECT_EQ(ascii[2], std::string(22, ' ') + "May 2020  [Ga]Year [Hf]Month");
    EXPECT_EQ(ascii[3], std::string(24, ' ') + "from 23 [Ga]Year leap [Hf]Month");
    EXPECT_EQ(ascii[13], header);
    EXPECT_EQ(ascii[29], "                  g=Wu3  h=Wei4  i=Shen1 j=You3  k=Xu1   l=Hai4");

    // Without -8 nothing follows the calendar.
    EXPECT_EQ(lines_of(run({"-a", "-y", "2020", "-m", "5"})).size(), 12u);
}

}  // namespace
}  // namespace moonleaf
