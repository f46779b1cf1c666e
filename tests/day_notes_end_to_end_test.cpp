// Day notes as a user meets them: weekday rules for the year printed, lunar
// dates and the festival file, safe and Latin-1 note text on both printers,
// and resource files that are not regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunOptions;

// Where a note stands on PostScript month pages: a month page draws each
// day's number and then its notes, so the last number shown before the note
// is its day. "O" after a number means it is outlined: a holiday or a weekend.
struct NotedDay {
    std::string day;
    bool outlined;
};

std::vector<NotedDay> days_of_note(const std::string& document, const std::string& note) {
    static const std::regex shown(R"(m \((.*)\)([SO])$)");
    std::vector<NotedDay> days;
    NotedDay previous{"", false};
    std::size_t start = 0;
    while (start < document.size()) {
        std::size_t end = document.find('\n', start);
        if (end == std::string::npos) end = document.size();
        const std::string line = document.substr(start, end - start);
        start = end + 1;
        std::smatch match;
        if (!std::regex_search(line, match, shown)) continue;
        if (match[1] == note) days.push_back(previous);
        const std::string text = match[1];
        if (!text.empty() && text.find_first_not_of("0123456789") == std::string::npos)
            previous = {text, match[2] == "O"};
    }
    return days;
}

std::vector<std::string> day_numbers(const std::vector<NotedDay>& days) {
    std::vector<std::string> numbers;
    for (const NotedDay& d : days) numbers.push_back(d.day);
    return numbers;
}

using Days = std::vector<std::string>;

TEST(DayNotesRun, WeekdayRulesFollowThePrintedYear) {
    // The second Sunday of May is 10 May in 2026, 9 May in 2027, 12 May in 2030.
    const struct {
        std::string moonleaf_ini;
        std::string notes_ini;
        std::vector<std::string> arguments;
        std::string day;
        std::string warning = "";
    } cases[] = {
        {"05+20 Mother's Day\n", "", {"-p", "-y", "2027", "-m", "5"}, "9"},
        {"Year: 2026\n05+20 Mother's Day\n", "", {"-p", "-y", "2027", "-m", "5"}, "9"},
        {"", "05+20 Mother's Day\n", {"-p", "-y", "2027", "-m", "5", "-r", "notes.ini"}, "9"},
        {"", "05+20 Mother's Day\n", {"-p", "-m", "5", "-r", "notes.ini", "-y", "2027"}, "9"},
        {"", "Year: 2026\n05+20 Mother's Day\n", {"-p", "-m", "5", "-r", "notes.ini", "-y", "2027"}, "9"},
        {"", "Year: 2030\n05+20 Mother's Day\n", {"-p", "-y", "2027", "-m", "5", "-r", "notes.ini"}, "12"},
        {"", "05+20 Mother's Day\n", {"-p", "-y", "2027", "-m", "5", "-r", "notes.ini", "-y", "1840"}, "9",  // 1841
         "moonleaf: year 1840 is before 1841; printing 1841\n"},
    };
    for (const auto& c : cases) {
        RunOptions options;
        if (!c.moonleaf_ini.empty()) options.files["moonleaf.ini"] = c.moonleaf_ini;
        if (!c.notes_ini.empty()) options.files["notes.ini"] = c.notes_ini;
        const auto result = run_moonleaf(c.arguments, options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, c.warning);
        EXPECT_EQ(day_numbers(days_of_note(result.out, "Mother's Day")), Days{c.day}) << c.moonleaf_ini << c.notes_ini;
    }
}

TEST(DayNotesRun, RulesWithoutSuchDayAreReportedOnceTheYearIsKnown) {
    // The fifth Thursday of February exists in 2024 only. Its message comes
    // after every message of reading, as the year is known only then, once
    // for each line of another text: line 4 repeats line 1.
    RunOptions options;
    options.files["notes.ini"] = "02+54 Fifth Thursday\nbad\n02+54*\n02+54 Fifth Thursday\n";
    const auto in_2015 = run_moonleaf({"-p", "-m", "2", "-r", "notes.ini", "-r", "missing.ini", "-y", "2015"}, options);
    EXPECT_EQ(in_2015.status, 2);  // missing.ini
    EXPECT_EQ(in_2015.err,
              "moonleaf: notes.ini:2: unknown command\n"
              "moonleaf: resource file missing.ini not found\n"
              "moonleaf: notes.ini:1: no such day in 2015\n"
              "moonleaf: notes.ini:3: no such day in 2015\n");
    const auto in_2024 = run_moonleaf({"-p", "-m", "2", "-r", "notes.ini", "-y", "2024"}, options);
    EXPECT_EQ(in_2024.err, "moonleaf: notes.ini:2: unknown command\n");
    const auto days = days_of_note(in_2024.out, "Fifth Thursday");
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].day, "29");
    EXPECT_TRUE(days[0].outlined);  // the holiday mark of line 3
}

TEST(DayNotesRun, FestivalFileAndLunarBirthdays) {
    RunOptions options;
    options.files["family.ini"] = "L12/30 Grandma's birthday\nL01/01* Spring Festival at home\n";
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const struct {
        std::vector<std::string> arguments;
        const char* note;
        Days days;
        bool outlined;  // all these days are weekdays, outlined only as holidays
    } cases[] = {
        {{"-y", "2033", "-m", "1", "-r", festivals}, "Spring Festival", {"31"}, true},
        {{"-y", "2033", "-m", "2", "-r", festivals}, "Lantern Festival", {"14"}, false},
        {{"-y", "2025", "-m", "1", "-r", festivals}, "Little New Year", {"22"}, false},
        {{"-y", "2023", "-m", "9", "-r", festivals}, "Mid-Autumn Festival", {"29"}, true},
        {{"-y", "2023", "-m", "6", "-r", festivals}, "Dragon Boat Festival", {"22"}, true},
        {{"-y", "2025", "-m", "1", "-r", festivals}, "New Year's Eve", {"28"}, true},  // a twelfth month of 29 days
        {{"-y", "2022", "-m", "0", "-r", festivals}, "Laba", {"10", "30"}, false},     // January and December
        // The family's lines add to the festivals' days, whose holidays stay.
        {{"-y", "2025", "-m", "1", "-r", festivals, "-r", "family.ini"}, "Grandma's birthday", {"28"}, true},
        {{"-y", "2025", "-m", "1", "-r", festivals, "-r", "family.ini"}, "New Year's Eve", {"28"}, true},
        {{"-y", "2025", "-m", "1", "-r", festivals, "-r", "family.ini"}, "Spring Festival at home", {"29"}, true},
        {{"-y", "2025", "-m", "1", "-r", festivals, "-r", "family.ini"}, "Spring Festival", {"29"}, true},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments{"-p"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto result = run_moonleaf(arguments, options);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        const auto days = days_of_note(result.out, c.note);
        EXPECT_EQ(day_numbers(days), c.days) << c.note << ' ' << c.arguments[1];
        for (const auto& d : days) EXPECT_EQ(d.outlined, c.outlined) << c.note << ' ' << c.arguments[1];
    }
}

// The README's advice: the festival file, then a family file after it. A
// birthday on Mid-Autumn joins the festival on the page, which stays a holiday.
TEST(DayNotesRun, FamilyNoteJoinsTheFestivalOnThePage) {
    RunOptions options;
    options.files["family.ini"] = "L08/15 Auntie Lan turns 60\n02/29 Leap-day party\n";
    const std::string festivals = MOONLEAF_SOURCE_DIR "/data/festivals-en.ini";
    const auto result = run_moonleaf({"-p", "-y", "2027", "-m", "9", "-r", festivals, "-r", "family.ini"}, options);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "moonleaf: family.ini:2: no such day in 2027\n");
    // 15 September 2027, a Wednesday, outlined as the festival's holiday.
    const auto festival = days_of_note(result.out, "Mid-Autumn Festival");
    const auto birthday = days_of_note(result.out, "Auntie Lan turns 60");
    ASSERT_EQ(festival.size(), 1u);
    ASSERT_EQ(birthday.size(), 1u);
    EXPECT_EQ(festival[0].day, "15");
    EXPECT_EQ(birthday[0].day, "15");
    EXPECT_TRUE(birthday[0].outlined);
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto extracted = testing::extract_postscript_text(result.out);
    EXPECT_TRUE(extracted.run.clean()) << extracted.run.messages;
    EXPECT_NE(extracted.text.find("Mid-Autumn Festival"), std::string::npos) << extracted.text;
    EXPECT_NE(extracted.text.find("Auntie Lan turns 60"), std::string::npos) << extracted.text;
}

TEST(DayNotesRun, ControlBytesInPostScriptNotesAreBlanks) {
    RunOptions options;
    options.files["notes.ini"] = std::string("05/03 a\x1b%-12345X@PJL\x04z\x7f" "b\n", 25);
    const auto result = run_moonleaf({"-p", "-y", "2027", "-m", "5", "-r", "notes.ini"}, options);
    ASSERT_EQ(result.status, 0);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(result.out.find('\x7f'), std::string::npos);
    EXPECT_EQ(result.out.find('\x04'), result.out.size() - 1);  // the end of the job only
    EXPECT_EQ(day_numbers(days_of_note(result.out, "a %-12345X@PJL z b")), Days{"3"});
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const auto extracted = testing::extract_postscript_text(result.out);
    EXPECT_TRUE(extracted.run.clean()) << extracted.run.messages;
    EXPECT_NE(extracted.text.find("a %-12345X@PJL z b"), std::string::npos) << extracted.text;
}

// A family file saved in GBK, read by the built program (a static one loads
// the C library's GB18030 converter at run time): its notes in UTF-8 on the
// UTF-8 calendar, GB 2312 on the GB one, with one word on the error stream.
TEST(DayNotesRun, GbkFileIsReadAsGb18030) {
    RunOptions options;
    options.files["family.ini"] = "# \xbc\xd2\xcd\xa5\n"                       // 家庭
                                  "05/03 \xc4\xcc\xc4\xcc\xc9\xfa\xc8\xd5\n";  // 奶奶生日
    const auto utf8 = run_moonleaf({"-u", "-y", "2027", "-m", "5", "-r", "family.ini"}, options);
    EXPECT_EQ(utf8.status, 0);
    EXPECT_EQ(utf8.err, "moonleaf: family.ini is not UTF-8: read as GB18030\n");
    EXPECT_NE(utf8.out.find(" 3 Mon  三月廿七      奶奶生日\n"), std::string::npos) << utf8.out;
    const auto gb = run_moonleaf({"-g", "-y", "2027", "-m", "5", "-r", "family.ini"}, options);
    EXPECT_NE(gb.out.find("\xc4\xcc\xc4\xcc\xc9\xfa\xc8\xd5\n"), std::string::npos) << gb.out;
}

TEST(DayNotesRun, Latin1NotesOnBothPrinters) {
    RunOptions options;
    options.files["notes.ini"] =
        "05/03 Jos\xc3\xa9 Ortega\n"
        "05/04 Wei\xc3\x9f\n"
        "05/05 \xe6\x98\xa5\xe8\x8a\x82 Spring\n"
        "05/06 M\xfcller (Latin-1)\n";
    const std::string warning =
        "moonleaf: notes.ini:4: not UTF-8: read as Latin-1\n"
        "moonleaf: notes.ini:3: note characters beyond Latin-1 print as ?\n";

    const auto postscript = run_moonleaf({"-p", "-y", "2027", "-m", "5", "-r", "notes.ini"}, options);
    EXPECT_EQ(postscript.status, 0);
    EXPECT_EQ(postscript.err, warning);
    EXPECT_NE(postscript.out.find("/Encoding NE def"), std::string::npos);
    if (testing::ghostscript_available()) {
        const auto extracted = testing::extract_postscript_text(postscript.out);
        EXPECT_TRUE(extracted.run.clean()) << extracted.run.messages;
        for (const char* text : {"Jos\xc3\xa9 Ortega", "Wei\xc3\x9f", "?? Spring", "M\xc3\xbcller (Latin-1)"})
            EXPECT_NE(extracted.text.find(text), std::string::npos) << text << '\n' << extracted.text;
    }

    const auto pcl = run_moonleaf({"-l", "-y", "2027", "-m", "5", "-r", "notes.ini"}, options);
    EXPECT_EQ(pcl.err, warning);
    // The text calendars and iCalendar do not print for the printers: only
    // the Latin-1 line is told.
    for (const char* mode : {"-a", "-u", "-i"})
        EXPECT_EQ(run_moonleaf({mode, "-y", "2027", "-m", "5", "-r", "notes.ini"}, options).err,
                  "moonleaf: notes.ini:4: not UTF-8: read as Latin-1\n")
            << mode;
    const auto document = testing::read_pcl(pcl.out);
    ASSERT_TRUE(document.ok()) << document.error;
    ASSERT_EQ(document.page_count(), 1u);
    const struct {
        const char* text;
        bool latin1;
    } expected[] = {
        {"Jos\xe9 Ortega", true}, {"Wei\xdf", true}, {"?? Spring", false}, {"M\xfcller (Latin-1)", true}, {"May", false},
    };
    for (const auto& e : expected) {
        const auto& texts = document.pages[0].texts;
        const auto found = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return t.text.starts_with(e.text); });
        ASSERT_NE(found, texts.end()) << e.text;
        EXPECT_EQ(found->latin1, e.latin1) << e.text;
    }

    // The year page shows no note texts, and plain notes keep the document as
    // it was: no re-encoded font.
    const auto year_page = run_moonleaf({"-p", "-y", "2027", "-m", "13", "-r", "notes.ini"}, options);
    EXPECT_EQ(year_page.out.find("/Encoding"), std::string::npos);
    options.files["notes.ini"] = "05/03 Jose\n";
    const auto plain = run_moonleaf({"-p", "-y", "2027", "-m", "5", "-r", "notes.ini"}, options);
    EXPECT_EQ(plain.out.find("/Encoding"), std::string::npos);
}

TEST(DayNotesRun, ResourceFilesThatAreNotRegularFiles) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    fs::create_directory(dir.path() / "moonleaf.ini");
    fs::create_directory(dir.path() / "etc");
    ASSERT_EQ(mkfifo((dir.path() / "etc" / "moonleaf.ini").c_str(), 0600), 0);  // opening it would wait for a writer
    dir.write("bin/moonleaf.ini", "Year: 1999\nMonth: 3\n");
    fs::create_symlink("loop.ini", dir.path() / "loop.ini");

    // The first moonleaf.ini there, a directory, is the one the run meant:
    // it is told of, and the run goes on without it (or a later one).
    RunOptions options;
    options.working_directory = dir.path().string();
    options.path_variable = (dir.path() / "etc").string() + ":" + (dir.path() / "bin").string();
    const auto searched = run_moonleaf({"-a", "-y", "2000", "-m", "5"}, options);
    EXPECT_EQ(searched.status, 2);
    EXPECT_EQ(searched.err, "moonleaf: resource file ./moonleaf.ini is not a regular file\n");
    EXPECT_NE(searched.out.find("May 2000"), std::string::npos);

    const std::string fifo = (dir.path() / "etc" / "moonleaf.ini").string();
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {"moonleaf.ini", "moonleaf: resource file moonleaf.ini is not a regular file\n"},
        {fifo, "moonleaf: resource file " + fifo + " is not a regular file\n"},
        {"/dev/null", "moonleaf: resource file /dev/null is not a regular file\n"},
        {"loop.ini", "moonleaf: cannot read resource file loop.ini: Too many levels of symbolic links\n"},
        {"absent.ini", "moonleaf: resource file absent.ini not found\n"},
    };
    for (const auto& c : cases) {
        const auto result = run_moonleaf({"-a", "-y", "2000", "-m", "5", "-r", c.path}, options);
        EXPECT_EQ(result.status, 2) << c.path;
        EXPECT_EQ(result.err, searched.err + c.message);  // after the startup file's own
        EXPECT_NE(result.out.find("May 2000"), std::string::npos) << c.path;
    }
}

TEST(DayNotesRun, UnreadableResourceFile) {
    namespace fs = std::filesystem;
    testing::TempDir dir;
    const auto secret = dir.write("secret.ini", "Year: 1999\n");
    fs::permissions(secret, fs::perms::none);
    // Root reads every file: the program then runs as an unprivileged user,
    // who must be able to enter the directory.
    const bool as_root = geteuid() == 0;
    if (!as_root && access(secret.c_str(), R_OK) == 0) GTEST_SKIP() << "this user reads every file";
    fs::permissions(dir.path(), fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
    RunOptions options;
    options.working_directory = dir.path().string();
    options.unprivileged = true;
    const auto unreadable = run_moonleaf({"-a", "-y", "2000", "-m", "5", "-r", "secret.ini"}, options);
    if (unreadable.status == testing::cannot_switch_user) GTEST_SKIP() << unreadable.err;
    EXPECT_EQ(unreadable.status, 2) << (as_root ? "run as user 65534; 127: it cannot run the program" : "");
    EXPECT_EQ(unreadable.err, "moonleaf: cannot read resource file secret.ini: Permission denied\n");
}

// A year in brackets counts the years in every output, as iCalendar always
// did: the pages, the text calendars' lists, the agenda, the events; in the
// year itself the bracket is left out, and before it the text is as written.
TEST(DayNotesRun, AgesInEveryOutput) {
    RunOptions options;
    options.files["family.ini"] = "05/20 Grandpa's birthday (1946)\n";
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    const struct {
        std::vector<std::string> mode;
        const char* before;  // what stands before and after the text
        const char* after;
    } modes[] = {
        {{"-a"}, "  ", "\n"},
        {{"-u"}, "  ", "\n"},
        {{"-n", "31"}, "  ", "\n"},
        {{"-p"}, "(", ")S"},
        {{"-p", "-d", "0"}, "(", ")S"},
        {{"-l"}, "", ""},
        {{"-i"}, "SUMMARY:", "\r\n"},
    };
    const struct {
        const char* year;
        const char* note;
        const char* in_postscript;  // brackets escaped
    } years[] = {
        {"2026", "Grandpa's birthday (80)", "Grandpa's birthday \\(80\\)"},
        {"1946", "Grandpa's birthday", "Grandpa's birthday"},
        {"1945", "Grandpa's birthday (1946)", "Grandpa's birthday \\(1946\\)"},
    };
    for (const auto& m : modes) {
        for (const auto& y : years) {
            std::vector<std::string> arguments = m.mode;
            arguments.insert(arguments.end(), {"-y", y.year, "-m", "5", "-r", "family.ini"});
            const auto run = run_moonleaf(arguments, options);
            ASSERT_EQ(run.status, 0) << run.err;
            const bool postscript = m.mode[0] == "-p";
            const std::string whole = m.before + std::string(postscript ? y.in_postscript : y.note) + m.after;
            EXPECT_NE(run.out.find(whole), std::string::npos) << m.mode[0] << " " << y.year << ": " << whole;
            const bool counted = std::string(y.year) >= "1946";
            const std::string written = postscript ? "\\(1946\\)" : "(1946)";
            EXPECT_EQ(run.out.find(written) == std::string::npos, counted) << m.mode[0] << " " << y.year;
            EXPECT_EQ(run.out.find("(0)"), std::string::npos) << m.mode[0] << " " << y.year;
        }
    }
}

}  // namespace
}  // namespace moonleaf
