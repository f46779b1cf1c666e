#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_settings.h"
#include "driver/options.h"
#include "support/fake_platform.h"

namespace moonleaf {
namespace {

using testing::FakePlatform;
using testing::ProcessExit;

// Command-line words with a writable argv, as main receives them.
class Words {
public:
    Words(std::initializer_list<std::string> words) : words_(words) { point(); }
    Words(const Words& other) : words_(other.words_) { point(); }
    Words& operator=(const Words&) = delete;
    int argc() const { return static_cast<int>(words_.size()); }
    char** argv() { return pointers_.data(); }

private:
    void point() {
        for (std::string& w : words_) pointers_.push_back(w.data());
        pointers_.push_back(nullptr);
    }
    std::vector<std::string> words_;
    std::vector<char*> pointers_;
};

// Every option the scanner returns, with its argument, as one text.
std::string scan(Words words) {
    OptionScanner scanner;
    std::string seen;
    for (int c; (c = next_option(words.argc(), words.argv(), option_letters, scanner)) != end_of_options;) {
        seen += static_cast<char>(c);
        if (scanner.optarg != nullptr) seen += std::string("=") + scanner.optarg;
        seen += ' ';
    }
    return seen;
}

TEST(OptionScanner, GroupsArgumentsAndEnds) {
    FakePlatform fake;
    const struct {
        Words words;
        const char* options;
    } cases[] = {
        {{"ml", "-ap"}, "a p "},
        {{"ml", "-y1999", "-m", "5"}, "y=1999 m=5 "},
        {{"ml", "-m", "-1"}, "m=-1 "},  // an argument may begin with '-'
        {{"ml", "-pm", "3", "-8"}, "p m=3 8 "},
        {{"ml", "--", "-p"}, ""},
        {{"ml", "-", "-p"}, ""},
        {{"ml", "report.txt", "-p"}, ""},
        {{"ml", "-a", "report.txt", "-p"}, "a "},
        {{"ml", "-x", "-a"}, "? a "},
        {{"ml", "-:"}, "? "},
        {{"ml", "-y"}, "? "},
    };
    for (const auto& c : cases) EXPECT_EQ(scan(c.words), c.options);
}

TEST(OptionScanner, ReportsErrorsWithTheProgramName) {
    FakePlatform fake;
    scan({"moonleaf", "-xa", "-y"});
    EXPECT_EQ(fake.errors(),
              "moonleaf: illegal option -- x\n"
              "moonleaf: option requires an argument -- y\n");
}

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override { testing::reset_program_state(); }
    // Parses the words and returns the exit status, or -1 when the run goes on.
    int parse(Words words) {
        try {
            parse_command_line(words.argc(), words.argv());
        } catch (const ProcessExit& e) {
            return e.status;
        }
        return -1;
    }
    FakePlatform fake;
};

constexpr const char* usage_start = "MOONLEAF - Chinese Calendar Producer, Version 1.1\n\nUsage: MOONLEAF [options]\n";

TEST_F(CommandLine, AppliesOptionsInOrder) {
    EXPECT_EQ(parse({"ml", "-p", "-a", "-y", "1999", "-m7", "-8"}), -1);
    EXPECT_EQ(settings.output_mode, OutputMode::ascii);
    EXPECT_EQ(settings.year, 1999);
    EXPECT_EQ(settings.month, 7);
    EXPECT_EQ(settings.bazi, 1);
    EXPECT_EQ(fake.errors(), "");
}

TEST_F(CommandLine, ModeLetters) {
    const struct {
        const char* option;
        OutputMode mode;
    } cases[] = {{"-a", OutputMode::ascii}, {"-g", OutputMode::gb},         {"-z", OutputMode::hz},
                 {"-b", OutputMode::big5},  {"-p", OutputMode::postscript}, {"-l", OutputMode::pcl}};
    for (const auto& c : cases) {
        testing::reset_program_state();
        parse({"ml", "-y", "2000", c.option});
        EXPECT_EQ(settings.output_mode, c.mode) << c.option;
    }
}

TEST_F(CommandLine, DeskModes) {
    const struct {
        const char* value;
        int desk;
    } cases[] = {{"0", 4}, {"abc", 4}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 4}};
    for (const auto& c : cases) {
        testing::reset_program_state();
        EXPECT_EQ(parse({"ml", "-d", c.value}), -1);
        EXPECT_EQ(static_cast<int>(settings.desk), c.desk) << c.value;
    }
}

TEST_F(CommandLine, RefusesUnknownDeskModes) {
    EXPECT_EQ(parse({"ml", "-d", "5", "-d", "-1"}), 255);
    const std::string errors = fake.errors();
    EXPECT_EQ(errors.rfind("ml: illegal desk mode -- 5\nml: illegal desk mode -- -1\n\n\nPress any key to continue ...\n", 0), 0u)
        << errors;
    EXPECT_EQ(fake.keys_read, 1);
}

TEST_F(CommandLine, ErrorsPauseThenShowUsage) {
    EXPECT_EQ(parse({"moonleaf", "-x", "-q"}), 255);
    EXPECT_EQ(fake.keys_read, 1);
    EXPECT_EQ(fake.errors(), std::string("moonleaf: illegal option -- x\nmoonleaf: illegal option -- q\n") +
                                 "\n\nPress any key to continue ...\n" + usage_start +
                                 "Options:\n\t-h      - get help\n"
                                 "\t-m nn   - print the month [current month]\n"
                                 "\t-y nnnn - print the year [current year]\n"
                                 "\t-a      - generate ASCII code [YES]\n"
                                 "\t-b      - generate BIG-5 code [NO]\n"
                                 "\t-g      - generate Guo Biao code [NO]\n"
                                 "\t-z      - generate Hanzi code [NO]\n"
                                 "\t-p      - generate Postscript code [NO]\n"
                                 "\t-l      - generate HP LaserJet PCL code [NO]\n"
                                 "\t-d nn   - generate Desk calendar [0]\n"
                                 "\t          0=one page per week,123=two pages per week\n"
                                 "\t          1-odd pages,2-even pages,3-all pages\n"
                                 "\t-8      - generate Ba Zi (8 Characters) [NO]\n"
                                 "\t-r file - read this resource file [NO]\n"
                                 "\t-o file - specify the output file [stdout]\n\n");
}

TEST_F(CommandLine, HelpEndsAtOnceWithoutPause) {
    EXPECT_EQ(parse({"ml", "-x", "-h"}), 255);
    EXPECT_EQ(fake.keys_read, 0);
    EXPECT_EQ(fake.errors().rfind(std::string("ml: illegal option -- x\n") + usage_start, 0), 0u);

    FakePlatform second;
    EXPECT_EQ(parse({"ml", "-h", "-x"}), 255);
    EXPECT_EQ(second.errors().rfind(usage_start, 0), 0u);
    EXPECT_EQ(second.errors().find("illegal"), std::string::npos);
}

TEST_F(CommandLine, MissingResourceFileWarnsAndGoesOn) {
    EXPECT_EQ(parse({"ml", "-r", "/nonexistent/my.ini", "-y", "2001"}), -1);
    EXPECT_EQ(fake.errors(), "Warn: resource file /nonexistent/my.ini not found\n");
    EXPECT_EQ(settings.year, 2001);
}

}  // namespace
}  // namespace moonleaf
