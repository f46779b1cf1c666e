// The run's settings resolved from the words, the clock's date, the locale
// and the resource files' texts alone: no platform is installed or read.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "driver/resolve_settings.h"

namespace moonleaf {
namespace {

// A diagnostics sink whose messages the test reads back.
class Messages {
public:
    Messages() : stream_(::open_memstream(&buffer_, &size_)), diagnostics_(stream_) {}
    ~Messages() {
        std::fclose(stream_);
        std::free(buffer_);
    }
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    Diagnostics& diagnostics() { return diagnostics_; }
    std::string text() {
        std::fflush(stream_);
        return {buffer_, size_};
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
    Diagnostics diagnostics_;
};

// A -r file that is not there.
ResourceText missing(std::string path) { return {std::move(path), OpenProblem::missing, {}, {}, {}}; }

constexpr Date today = date_of(2024, 5, 17);
const ReaderLocale plain_locale{false, false, OutputMode::ascii, ChineseScript::simplified};
const ReaderLocale taiwan_utf8{true, true, OutputMode::utf8_traditional, ChineseScript::traditional};

TEST(ResolveSettings, FromTheWordsTheClockAndTheFilesTexts) {
    const struct {
        const char* what;
        std::vector<std::string> words;
        std::optional<std::string> ini;  // moonleaf.ini's text, if there is one
        std::vector<ResourceText> named;  // the -r files, in order
        ReaderLocale locale;
        int end_status;  // -1: the run goes on; a failure's message is among the messages
        int year, month;
        OutputMode mode;
        const char* messages;
    } cases[] = {
        {"options in order", {"ml", "-p", "-a", "-y", "1999", "-m7"}, {}, {}, plain_locale, -1, 1999, 7,
         OutputMode::ascii, ""},
        {"the clock's year and month", {"ml", "-M"}, {}, {}, plain_locale, -1, 2024, 5, OutputMode::ascii, ""},
        {"moonleaf.ini first, the options over it", {"ml", "-m", "3"}, "Mode: P\nYear: 2001\nMonth: 9\n", {},
         plain_locale, -1, 2001, 3, OutputMode::postscript, ""},
        {"each -r at its place: a later -y wins",
         {"ml", "-r", "a.ini", "-y", "2005", "-r", "b.ini"},
         {},
         {resource_text_of("a.ini", "Year: 2003\n"), resource_text_of("b.ini", "Month: 4\n")},
         plain_locale, -1, 2005, 4, OutputMode::ascii, ""},
        {"each -r at its place: a later file wins", {"ml", "-y", "2005", "-r", "a.ini"}, {},
         {resource_text_of("a.ini", "Year: 2003\r\n")}, plain_locale, -1, 2003, 5, OutputMode::ascii, ""},
        {"a file's lines are told by number", {"ml", "-r", "b.ini"}, {},
         {resource_text_of("b.ini", "# colours\nColour: blue\nWeek: Friday")}, plain_locale, -1, 2024, 5,
         OutputMode::ascii,
         "moonleaf: b.ini:2: Colour must be red or none\nmoonleaf: b.ini:3: Week must be Monday or Sunday\n"},
        {"a -r file not found", {"ml", "-r", "gone.ini", "-y", "2000"}, {}, {missing("gone.ini")}, plain_locale, -1,
         2000, 5, OutputMode::ascii, "moonleaf: resource file gone.ini not found\n"},
        {"the locale's characters when nothing chose", {"ml", "-y", "2000"}, {}, {}, taiwan_utf8, -1, 2000, 5,
         OutputMode::utf8_traditional, ""},
        {"an option's mode over the locale's", {"ml", "-a", "-y", "2000"}, {}, {}, taiwan_utf8, -1, 2000, 5,
         OutputMode::ascii, ""},
        {"desk calendars are pages", {"ml", "-d", "3", "-y", "2000"}, {}, {}, plain_locale, -1, 2000, 5,
         OutputMode::postscript, ""},
        {"an iCalendar file is of whole years", {"ml", "-i", "-y", "2030"}, {}, {}, plain_locale, -1, 2030, 0,
         OutputMode::icalendar, ""},
        {"a year past the table", {"ml", "-y", "3000"}, {}, {}, plain_locale, -1, 2100, 5, OutputMode::ascii,
         "moonleaf: year 3000 is past 2100; printing 2100\n"},
        {"a misread year told with its clamp", {"ml", "-y", "99999"}, {}, {}, plain_locale, -1, 1841, 5,
         OutputMode::ascii, "moonleaf: -y \"99999\" does not fit 16 bits; printing 1841\n"},
        {"outputs that do not go together", {"ml", "-n", "5", "-p"}, {}, {}, plain_locale, 1, 0, 0, OutputMode::ascii,
         "moonleaf: -n lists the days as text; it does not go with -p, -l, -P, -i or -d\n"},
        {"an iCalendar file and pages", {"ml", "-i", "-r", "p.ini"}, {}, {resource_text_of("p.ini", "Mode: P\n")},
         plain_locale, 1, 0, 0, OutputMode::ascii,
         "moonleaf: -i writes an iCalendar file; it does not go with -p, -l, -P or -d\n"},
        {"a wrong option, told in its place", {"ml", "-r", "gone.ini", "-x"}, {}, {missing("gone.ini")}, plain_locale,
         255, 0, 0, OutputMode::ascii, "moonleaf: resource file gone.ini not found\nmoonleaf: illegal option -- x\n"},
        {"no options", {"ml"}, {}, {}, plain_locale, 255, 0, 0, OutputMode::ascii, ""},
        {"--version", {"ml", "-m", "x", "--version", "-x"}, {}, {}, plain_locale, 0, 0, 0, OutputMode::ascii,
         "moonleaf: -m \"x\" is not a number; taking 0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StartupInputs inputs{c.words, today, c.locale, {}, c.named};
        if (c.ini) inputs.defaults_file = resource_text_of("moonleaf.ini", *c.ini);
        Messages messages;
        const ResolvedOrEnd resolved = resolve_settings(inputs, messages.diagnostics());
        std::string told = messages.text();
        if (c.end_status >= 0) {
            ASSERT_TRUE(std::holds_alternative<RunEnd>(resolved));
            const RunEnd& end = std::get<RunEnd>(resolved);
            EXPECT_EQ(end.status, c.end_status);
            if (end.status == status_failure) told += end.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<ResolvedRun>(resolved));
            const ResolvedRun& run = std::get<ResolvedRun>(resolved);
            EXPECT_EQ(run.draft.settings.year, c.year);
            EXPECT_EQ(run.years.first, c.year);
            EXPECT_EQ(run.draft.settings.month, c.month);
            EXPECT_EQ(run.draft.settings.output_mode, c.mode);
        }
        EXPECT_EQ(told, c.messages);
    }
}

// Any month past December asks pages for the year page, and text for
// every month.
TEST(ResolveSettings, TheYearPageIsAFormOfPages) {
    const struct {
        std::vector<std::string> words;
        bool year_page;
        int month;
    } cases[] = {
        {{"ml", "-p", "-m", "13"}, true, 0},  {{"ml", "-P", "-m", "40"}, true, 0},
        {{"ml", "-d", "3", "-m", "13"}, false, 0},  // the month is settled before -d makes pages
        {{"ml", "-a", "-m", "13"}, false, 0},
        {{"ml", "-p", "-m", "12"}, false, 12},
    };
    for (const auto& c : cases) {
        Messages messages;
        const ResolvedOrEnd resolved = resolve_settings({c.words, today, plain_locale, {}, {}}, messages.diagnostics());
        ASSERT_TRUE(std::holds_alternative<ResolvedRun>(resolved));
        const RunSettings& s = std::get<ResolvedRun>(resolved).draft.settings;
        EXPECT_EQ(s.year_page, c.year_page) << c.words[1] << " " << c.words.back();
        EXPECT_EQ(s.month, c.month) << c.words[1] << " " << c.words.back();
    }
}

// What the files leave besides the settings: their notes, the files read
// (for the output's refusal), and the status a file not read gives.
TEST(ResolveSettings, KeepsTheNotesAndTheFilesRead) {
    StartupInputs inputs{{"ml", "-r", "a.ini", "-r", "gone.ini", "-r", "a.ini", "-p"},
                         today,
                         taiwan_utf8,
                         resource_text_of("moonleaf.ini", "Script: simplified\n"),
                         {resource_text_of("a.ini", "05/01 Labour Day\nHeadings: english\n"), missing("gone.ini"),
                          resource_text_of("a.ini", "05/02 Second\n")}};
    Messages messages;
    const ResolvedOrEnd resolved = resolve_settings(inputs, messages.diagnostics());
    ASSERT_TRUE(std::holds_alternative<ResolvedRun>(resolved));
    const RunDraft& draft = std::get<ResolvedRun>(resolved).draft;
    EXPECT_EQ(draft.note_files, (std::vector<std::string>{"moonleaf.ini", "a.ini", "a.ini"}));
    ASSERT_EQ(draft.note_rules.rules().size(), 2u);
    EXPECT_EQ(draft.note_rules.rules()[1].text, "Second");
    EXPECT_EQ(draft.note_rules.rules()[1].source, 2);
    EXPECT_EQ(draft.inputs.size(), 3u);
    EXPECT_TRUE(draft.unread_input);
    // The keys over the locale: the pages as they ask, the reader Chinese.
    EXPECT_EQ(draft.settings.page_script, ChineseScript::simplified);
    EXPECT_EQ(draft.settings.page_headings, HeadingLanguage::english);
    EXPECT_TRUE(draft.settings.chinese_locale);
    EXPECT_EQ(messages.text(), "moonleaf: resource file gone.ini not found\n");
}

// A wrong option pauses for a key before the usage, where someone can answer.
TEST(ResolveSettings, WrongOptionsEndWithTheUsageAfterAPause) {
    Messages messages;
    const ResolvedOrEnd resolved =
        resolve_settings({{"ml", "-q", "-y"}, today, plain_locale, {}, {}}, messages.diagnostics());
    ASSERT_TRUE(std::holds_alternative<RunEnd>(resolved));
    EXPECT_TRUE(std::get<RunEnd>(resolved).pause_first);
    EXPECT_EQ(messages.text(), "moonleaf: illegal option -- q\nmoonleaf: option requires an argument -- y\n");
}

}  // namespace
}  // namespace moonleaf
