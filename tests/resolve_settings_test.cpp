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
    // open_memstream keeps the addresses of buffer_ and size_ and fills them in as the stream is
    // flushed or closed, so what the diagnostics write lands in memory that text() can read.
    Messages() : stream_(::open_memstream(&buffer_, &size_)), diagnostics_(stream_) {}
    ~Messages() {
        // Closing comes before freeing: the close still flushes into the buffer and updates
        // buffer_. The buffer of an open_memstream belongs to the caller, so it is freed here.
        std::fclose(stream_);
        std::free(buffer_);
    }
    // A copy would close the same stream and free the same buffer twice, and the stream would go
    // on writing through the first object's members.
    Messages(const Messages&) = delete;
    Messages& operator=(const Messages&) = delete;
    Diagnostics& diagnostics() { return diagnostics_; }
    // buffer_ and size_ are current only after a flush. Nothing is reset, so each call returns
    // everything told since construction, as a copy that outlives the sink.
    std::string text() {
        std::fflush(stream_);
        return {buffer_, size_};
    }

private:
    // The order of these members matters: buffer_ and size_ have their initial values before
    // open_memstream is given their addresses, and stream_ is open before diagnostics_ is built on
    // it.
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
    Diagnostics diagnostics_;
};

// A -r file that is not there.
ResourceText missing(std::string path) { return {std::move(path), OpenProblem::missing, {}, {}, {}}; }

// Gives the 2024 and the 5 that rows expect where neither the words nor a file set a year or
// month.
constexpr Date today = date_of(2024, 5, 17);
// Its form is ASCII, so any other form expected under it must come from an option or a file.
const ReaderLocale plain_locale{false, false, ascii_form, ChineseScript::simplified};
const ReaderLocale taiwan_utf8{true, true, utf8_traditional_form, ChineseScript::traditional};

TEST(ResolveSettings, FromTheWordsTheClockAndTheFilesTexts) {
    // The rows cover both order and limits. With -y 2005 before a.ini's "Year: 2003" the year is
    // 2003; with a.ini first it is 2005. Years end up within 1841 to 2100: 3000 becomes 2100,
    // while 99999 taken in 16 bits is 99999 - 131072 = -31073 and becomes 1841.
    const struct {
        const char* what;
        // The program's own name comes first, as in argv, so the "no options" row still has one
        // word.
        std::vector<std::string> words;
        std::optional<std::string> ini;  // moonleaf.ini's text, if there is one
        std::vector<ResourceText> named;  // the -r files, in order
        ReaderLocale locale;
        int end_status;  // -1: the run goes on; a failure's message is among the messages
        // These and mode are compared only when the run goes on; in rows with an end status they
        // are fillers. Month 0 is the whole year, as for an iCalendar file.
        int year, month;
        OutputForm mode;
        // The whole text in the order told, so a message too many fails the row as surely as one
        // missing.
        const char* messages;
    } cases[] = {
        {"options in order", {"ml", "-p", "-a", "-y", "1999", "-m7"}, {}, {}, plain_locale, -1, 1999, 7,
         ascii_form, ""},
        {"the clock's year and month", {"ml", "-M"}, {}, {}, plain_locale, -1, 2024, 5, ascii_form, ""},
        {"moonleaf.ini first, the options over it", {"ml", "-m", "3"}, "Mode: P\nYear: 2001\nMonth: 9\n", {},
         plain_locale, -1, 2001, 3, postscript_form, ""},
        {"each -r at its place: a later -y wins",
         {"ml", "-r", "a.ini", "-y", "2005", "-r", "b.ini"},
         {},
         {resource_text_of("a.ini", "Year: 2003\n"), resource_text_of("b.ini", "Month: 4\n")},
         plain_locale, -1, 2005, 4, ascii_form, ""},
        {"each -r at its place: a later file wins", {"ml", "-y", "2005", "-r", "a.ini"}, {},
         {resource_text_of("a.ini", "Year: 2003\r\n")}, plain_locale, -1, 2003, 5, ascii_form, ""},
        {"a file's lines are told by number", {"ml", "-r", "b.ini"}, {},
         {resource_text_of("b.ini", "# colours\nColour: blue\nWeek: Friday")}, plain_locale, -1, 2024, 5,
         ascii_form,
         "moonleaf: b.ini:2: Colour must be red or none\nmoonleaf: b.ini:3: Week must be Monday or Sunday\n"},
        {"a -r file not found", {"ml", "-r", "gone.ini", "-y", "2000"}, {}, {missing("gone.ini")}, plain_locale, -1,
         2000, 5, ascii_form, "moonleaf: resource file gone.ini not found\n"},
        {"the locale's characters when nothing chose", {"ml", "-y", "2000"}, {}, {}, taiwan_utf8, -1, 2000, 5,
         utf8_traditional_form, ""},
        {"an option's mode over the locale's", {"ml", "-a", "-y", "2000"}, {}, {}, taiwan_utf8, -1, 2000, 5,
         ascii_form, ""},
        {"desk calendars are pages", {"ml", "-d", "3", "-y", "2000"}, {}, {}, plain_locale, -1, 2000, 5,
         postscript_form, ""},
        {"an iCalendar file is of whole years", {"ml", "-i", "-y", "2030"}, {}, {}, plain_locale, -1, 2030, 0,
         icalendar_form, ""},
        {"a year past the table", {"ml", "-y", "3000"}, {}, {}, plain_locale, -1, 2100, 5, ascii_form,
         "moonleaf: year 3000 is past 2100; printing 2100\n"},
        {"a misread year told with its clamp", {"ml", "-y", "99999"}, {}, {}, plain_locale, -1, 1841, 5,
         ascii_form, "moonleaf: -y \"99999\" does not fit 16 bits; printing 1841\n"},
        {"outputs that do not go together", {"ml", "-n", "5", "-p"}, {}, {}, plain_locale, 1, 0, 0, ascii_form,
         "moonleaf: -n lists the days as text; it does not go with -p, -l, -P, -i or -d\n"},
        {"an iCalendar file and pages", {"ml", "-i", "-r", "p.ini"}, {}, {resource_text_of("p.ini", "Mode: P\n")},
         plain_locale, 1, 0, 0, ascii_form,
         "moonleaf: -i writes an iCalendar file; it does not go with -p, -l, -P or -d\n"},
        {"a wrong option, told in its place", {"ml", "-r", "gone.ini", "-x"}, {}, {missing("gone.ini")}, plain_locale,
         255, 0, 0, ascii_form, "moonleaf: resource file gone.ini not found\nmoonleaf: illegal option -- x\n"},
        {"no options", {"ml"}, {}, {}, plain_locale, 255, 0, 0, ascii_form, ""},
        {"--version", {"ml", "-m", "x", "--version", "-x"}, {}, {}, plain_locale, 0, 0, 0, ascii_form,
         "moonleaf: -m \"x\" is not a number; taking 0\n"},
    };
    for (const auto& c : cases) {
        // The rows share the same assertions, so a failure needs the row's name to be traced.
        SCOPED_TRACE(c.what);
        StartupInputs inputs{c.words, today, c.locale, {}, c.named};
        // Without a text the optional stays empty, which stands for no file at all rather than an
        // empty one.
        if (c.ini) inputs.defaults_file = resource_text_of("moonleaf.ini", *c.ini);
        // A new sink for each row, since text() accumulates.
        Messages messages;
        const ResolvedOrEnd resolved = resolve_settings(inputs, messages.diagnostics());
        std::string told = messages.text();
        if (c.end_status >= 0) {
            // std::get throws on the wrong alternative, so the kind is asserted first. A failed
            // ASSERT leaves the whole test, and the rows after it do not run.
            ASSERT_TRUE(std::holds_alternative<RunEnd>(resolved));
            const RunEnd& end = std::get<RunEnd>(resolved);
            EXPECT_EQ(end.status, c.end_status);
            // A failure's message travels in end.text and not through the sink, so it is appended
            // before comparing. The text of other ends, such as status 0 or 255, is not checked
            // here.
            if (end.status == status_failure) told += end.text;
        } else {
            ASSERT_TRUE(std::holds_alternative<ResolvedRun>(resolved));
            const ResolvedRun& run = std::get<ResolvedRun>(resolved);
            EXPECT_EQ(run.draft.settings.year, c.year);
            // The year in the settings and the first year to print must agree, after clamping too:
            // -y 3000 gives 2100 in both.
            EXPECT_EQ(run.years.first, c.year);
            EXPECT_EQ(run.draft.settings.month, c.month);
            EXPECT_EQ(run.draft.settings.output, c.mode);
        }
        // Checked for ends as well as runs. In the --version row the bad -m before it is told, but
        // the -x after it is not, so reading stops at --version.
        EXPECT_EQ(told, c.messages);
    }
}

// The style every text calendar and layout reads, resolved once: the
// document's kind, encoding and script from the mode and the locale, its
// heads, and its week numbers (-w for text and pages, "Week numbers:" for
// pages only).
TEST(ResolveSettings, TheStyleOfTheDocument) {
    const ReaderLocale china_utf8{true, true, utf8_simplified_form, ChineseScript::simplified};
    // The reader is Chinese but the form is ASCII, and the row using it expects English heads: a
    // Chinese reader alone does not bring Chinese ones.
    const ReaderLocale chinese_messages_only{true, false, ascii_form, ChineseScript::simplified};  // LC_CTYPE=C
    using enum HeadingLanguage;
    const struct {
        const char* what;
        std::vector<std::string> words;
        std::optional<std::string> ini;
        ReaderLocale locale;
        // Compared as a whole: kind, encoding and script. Pages have ASCII encoding and differ by
        // script. In Taiwan, -u alone gives simplified UTF-8, but "-u -d 4" gives PostScript in
        // the locale's traditional script, so nothing of -u is left.
        OutputForm output;
        HeadingLanguage headings;
        bool week_numbers;
    } cases[] = {
        {"ASCII for a plain locale", {"ml", "-M"}, {}, plain_locale, ascii_form, english, false},
        {"the locale's UTF-8 and heads", {"ml", "-M"}, {}, taiwan_utf8, utf8_traditional_form, chinese, false},
        {"simplified UTF-8 asked in Taiwan", {"ml", "-u"}, {}, taiwan_utf8, utf8_simplified_form, chinese, false},
        {"ASCII asked: English heads", {"ml", "-a"}, {}, taiwan_utf8, ascii_form, english, false},
        {"GB keeps English heads", {"ml", "-g"}, {}, china_utf8, gb_form, english, false},
        {"BIG-5 is traditional", {"ml", "-b"}, {}, plain_locale, big5_form, english, false},
        {"HZ", {"ml", "-z"}, {}, plain_locale, hz_form, english, false},
        {"a Chinese reader on an ASCII terminal", {"ml", "-M"}, {}, chinese_messages_only, ascii_form, english,
         false},
        {"-w numbers text weeks", {"ml", "-w"}, {}, plain_locale, ascii_form, english, true},
        {"the key numbers only pages' weeks", {"ml", "-M"}, "Week numbers: yes\n", plain_locale, ascii_form, english,
         false},
        {"pages number their weeks by the key", {"ml", "-p"}, "Week numbers: yes\n", plain_locale, postscript_form,
         english, true},
        {"pages in the locale's script and heads", {"ml", "-P"}, {}, taiwan_utf8,
         {DocumentKind::pdf, TextEncoding::ascii, ChineseScript::traditional}, chinese, false},
        {"pages as the keys ask", {"ml", "-l"}, "Script: simplified\nHeadings: english\n", taiwan_utf8, pcl_form,
         english, false},
        {"traditional pages in a plain locale", {"ml", "-p", "-w"}, "Script: traditional\nHeadings: chinese\n",
         plain_locale, {DocumentKind::postscript, TextEncoding::ascii, ChineseScript::traditional}, chinese, true},
        {"desk pages are PostScript", {"ml", "-u", "-d", "4"}, {}, taiwan_utf8,
         {DocumentKind::postscript, TextEncoding::ascii, ChineseScript::traditional}, chinese, false},
        {"a feed", {"ml", "-i", "-w"}, {}, taiwan_utf8, icalendar_form, english, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Messages messages;
        std::optional<ResourceText> ini;
        if (c.ini) ini = resource_text_of("moonleaf.ini", *c.ini);
        // The last braces are the -r files: no row here names one, so keys come from moonleaf.ini
        // alone.
        const ResolvedOrEnd resolved = resolve_settings({c.words, today, c.locale, ini, {}}, messages.diagnostics());
        ASSERT_TRUE(std::holds_alternative<ResolvedRun>(resolved));
        const RunStyle& style = std::get<ResolvedRun>(resolved).draft.settings;
        EXPECT_EQ(style.output, c.output);
        EXPECT_EQ(style.headings, c.headings);
        EXPECT_EQ(style.week_numbers, c.week_numbers);
        // Every option and key in these rows is a valid one, so any message is a failure.
        EXPECT_EQ(messages.text(), "");
    }
}

// Any month past December asks pages for the year page, and text for
// every month.
TEST(ResolveSettings, TheYearPageIsAFormOfPages) {
    // Month 0 is the whole year in both forms, and year_page tells the page form from the rest. 12
    // is the last month kept as it is; 13 and 40 both become 0.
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
        // The rows have no names, so a failure shows the form's option and the month, such as "-p
        // 13".
        EXPECT_EQ(s.year_page, c.year_page) << c.words[1] << " " << c.words.back();
        EXPECT_EQ(s.month, c.month) << c.words[1] << " " << c.words.back();
    }
}

// What the files leave besides the settings: their notes, the files read
// (for the output's refusal), and the status a file not read gives.
TEST(ResolveSettings, KeepsTheNotesAndTheFilesRead) {
    // The texts stand in the order of the -r words, one for each: gone.ini keeps its place though
    // it has no text, and a.ini comes twice with different texts.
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
    // moonleaf.ini comes first, then the -r files that were read, in order. A file read twice is
    // listed twice and one not found is left out.
    EXPECT_EQ(draft.note_files, (std::vector<std::string>{"moonleaf.ini", "a.ini", "a.ini"}));
    // Asserted because the next lines index the second rule. Lines that set keys add no rules.
    ASSERT_EQ(draft.note_rules.rules().size(), 2u);
    EXPECT_EQ(draft.note_rules.rules()[1].text, "Second");
    // An index into note_files: 0 is moonleaf.ini, 1 the first a.ini, 2 the second. Had gone.ini
    // taken a place, this would be 3.
    EXPECT_EQ(draft.note_rules.rules()[1].source, 2);
    EXPECT_EQ(draft.inputs.size(), 3u);
    // Set by gone.ini, which is told but does not end the run.
    EXPECT_TRUE(draft.unread_input);
    // The keys over the locale: the pages as they ask.
    EXPECT_EQ(draft.settings.output.script, ChineseScript::simplified);
    // Set by the first a.ini; the second has no such key and leaves the value alone.
    EXPECT_EQ(draft.settings.headings, HeadingLanguage::english);
    EXPECT_EQ(messages.text(), "moonleaf: resource file gone.ini not found\n");
}

// A wrong option pauses for a key before the usage, where someone can answer.
TEST(ResolveSettings, WrongOptionsEndWithTheUsageAfterAPause) {
    Messages messages;
    const ResolvedOrEnd resolved =
        resolve_settings({{"ml", "-q", "-y"}, today, plain_locale, {}, {}}, messages.diagnostics());
    ASSERT_TRUE(std::holds_alternative<RunEnd>(resolved));
    // Only a request carried in the result: nothing waits for a key in this test.
    EXPECT_TRUE(std::get<RunEnd>(resolved).pause_first);
    // Both mistakes are told, so the first wrong option does not stop the reading. -y is the last
    // word and has no value to take.
    EXPECT_EQ(messages.text(), "moonleaf: illegal option -- q\nmoonleaf: option requires an argument -- y\n");
}

}  // namespace
}  // namespace moonleaf
