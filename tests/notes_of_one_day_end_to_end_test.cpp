// Several notes of one day from one file, in every output: the lines of a
// family file for one date are all notes of the day, in the file's order,
// shown as the same lines given in files of their own are; a line that
// repeats a note is the same note, and a line of marks alone marks the day
// without dropping its notes.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::ical_events_of;
using testing::run_moonleaf;
using testing::RunOptions;
using testing::RunResult;

// Every output that shows the notes or the marks of 15 September 2026, a
// Tuesday: the text calendars in each code, the agenda, the one-line day,
// month pages on the three printers, the desk pages and iCalendar; and two
// where they may not show (the year page, whose cells have no room for a
// note and draw a Tuesday's working day as any Tuesday; the desk's Thursday
// to Sunday), which must not change either.
struct Output {
    std::vector<std::string> arguments;
    bool shows_the_day = true;
};

const Output outputs[] = {
    {{"-a", "-y", "2026", "-m", "9"}},
    {{"-u", "-y", "2026", "-m", "9"}},
    {{"-t", "-y", "2026", "-m", "9"}},
    {{"-g", "-y", "2026", "-m", "9"}},
    {{"-z", "-y", "2026", "-m", "9"}},
    {{"-b", "-y", "2026", "-m", "9"}},
    {{"-n", "30", "-y", "2026", "-m", "9"}},
    {{"-u", "-n", "30", "-y", "2026", "-m", "9"}},
    {{"-1", "2026-09-15"}},
    {{"-u", "-1", "2026-09-15"}},
    {{"-p", "-y", "2026", "-m", "9"}},
    {{"-l", "-y", "2026", "-m", "9"}},
    {{"-P", "-y", "2026", "-m", "9"}},
    {{"-p", "-y", "2026", "-m", "13"}, false},
    {{"-l", "-y", "2026", "-m", "13"}, false},
    {{"-P", "-y", "2026", "-m", "13"}, false},
    {{"-p", "-d", "0", "-y", "2026", "-m", "9"}},
    {{"-p", "-d", "1", "-y", "2026", "-m", "9"}, false},
    {{"-p", "-d", "2", "-y", "2026", "-m", "9"}},
    {{"-p", "-d", "3", "-y", "2026", "-m", "9"}},
    {{"-l", "-d", "2", "-y", "2026", "-m", "9"}},
    {{"-P", "-d", "3", "-y", "2026", "-m", "9"}},
    {{"-i", "-y", "2026", "-m", "9"}},
};

// The run with the files given by -r in their order, before the output's
// options and words.
RunResult run_with(const std::vector<std::string>& output, const std::vector<std::string>& files) {
    RunOptions options;
    options.environment["SOURCE_DATE_EPOCH"] = "1700000000";
    std::vector<std::string> arguments;
    for (std::size_t i = 0; i < files.size(); ++i) {
        std::string name = std::to_string(i);  // "0.ini", ...
        name += ".ini";
        options.files[name] = files[i];
        arguments.insert(arguments.end(), {"-r", name});
    }
    arguments.insert(arguments.end(), output.begin(), output.end());
    return run_moonleaf(arguments, options);
}

// A feed names a note's event after its file and its line (see
// calendar_events.h), which differ between one file and many: the output
// without those names.
std::string without_note_names(std::string out) {
    for (std::size_t at = out.find("-note-"); at != std::string::npos; at = out.find("-note-", at + 1))
        out.erase(at + 6, out.find('@', at) - (at + 6));
    return out;
}

std::string words(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& word : arguments) text += word + " ";
    return text;
}

// The lines of one family file, and the same notes as files give them that
// hold one line each, or only what the family file comes to.
struct OneDay {
    const char* name;
    std::string family;
    std::vector<std::string> as_separate_files;
};

const OneDay days[] = {
    {"three notes",
     "09/15 Dentist 9:30\n09/15 Pay the electricity bill\n09/15 Pick up Mum 18:00\n",
     {"09/15 Dentist 9:30\n", "09/15 Pay the electricity bill\n", "09/15 Pick up Mum 18:00\n"}},
    {"a note, then marks alone", "09/15 接妈妈\n09/15!\n", {"09/15 接妈妈\n", "09/15!\n"}},
    {"a holiday mark alone between notes", "09/15 Dentist 9:30\n09/15*\n09/15 Pick up Mum 18:00\n",
     {"09/15 Dentist 9:30\n", "09/15*\n", "09/15 Pick up Mum 18:00\n"}},
    {"the same text again",
     "09/15 Dentist 9:30\n09/15 Pick up Mum 18:00\n09/15 Dentist 9:30\n09/15 Pick up Mum 18:00\n",
     {"09/15 Dentist 9:30\n", "09/15 Pick up Mum 18:00\n"}},
    {"other dates on the day", "L08/05 Dentist 9:30\n09/15 Pay the electricity bill\n09+33 Pick up Mum 18:00\n",
     {"L08/05 Dentist 9:30\n", "09/15 Pay the electricity bill\n", "09+33 Pick up Mum 18:00\n"}},
};

// In every output, one file's lines come to the bytes of the same lines in
// files of their own, which the outputs have always shown all of.
TEST(NotesOfOneDay, OneFileShowsWhatSeparateFilesShow) {
    for (const OneDay& day : days) {
        for (const Output& output : outputs) {
            SCOPED_TRACE(std::string(day.name) + ": " + words(output.arguments));
            const RunResult one_file = run_with(output.arguments, {day.family});
            const RunResult separate = run_with(output.arguments, day.as_separate_files);
            ASSERT_EQ(one_file.status, 0) << one_file.err;
            ASSERT_EQ(separate.status, 0) << separate.err;
            EXPECT_EQ(without_note_names(ical_events_of(one_file.out)),
                      without_note_names(ical_events_of(separate.out)));
            if (output.shows_the_day) {
                EXPECT_NE(one_file.out, run_with(output.arguments, {}).out);
            }
        }
    }
}

// The three notes stand in every list and page, in the file's order, and the
// day's mark stays with its note.
TEST(NotesOfOneDay, EveryNoteInTheFilesOrder) {
    const std::string three = days[0].family;
    const struct {
        std::vector<std::string> output;
        const char* before;  // what stands before and after each note's text
        const char* after;
    } shown[] = {
        {{"-a", "-y", "2026", "-m", "9"}, "15 Tue  L08/05   ", "\n"},
        {{"-u", "-y", "2026", "-m", "9"}, "15 Tue  八月初五      ", "\n"},
        {{"-n", "30", "-y", "2026", "-m", "9"}, "2026-09-15 Tue  L08/05   ", "\n"},
        {{"-1", "2026-09-15"}, "  ", ""},
        {{"-p", "-y", "2026", "-m", "9"}, "(", ")S"},
        {{"-p", "-d", "0", "-y", "2026", "-m", "9"}, "(", ")S"},
        {{"-p", "-d", "3", "-y", "2026", "-m", "9"}, "(", ")S"},
        {{"-l", "-y", "2026", "-m", "9"}, "", ""},
        {{"-i", "-y", "2026", "-m", "9"}, "SUMMARY:", "\r\n"},
    };
    for (const auto& s : shown) {
        SCOPED_TRACE(words(s.output));
        const RunResult run = run_with(s.output, {three});
        ASSERT_EQ(run.status, 0) << run.err;
        std::size_t at = 0;
        for (const char* note : {"Dentist 9:30", "Pay the electricity bill", "Pick up Mum 18:00"}) {
            const std::size_t found = run.out.find(s.before + std::string(note) + s.after, at);
            ASSERT_NE(found, std::string::npos) << note << "\n" << run.out;
            at = found + 1;
        }
    }
    // The note before a line of marks alone stays, and the day is a working day.
    const RunResult list = run_with({"-u", "-y", "2026", "-m", "9"}, {days[1].family});
    EXPECT_NE(list.out.find("15!初五"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find("15 Tue  八月初五      接妈妈\n15 Tue  八月初五      Working day !\n"), std::string::npos)
        << list.out;
    const RunResult feed = run_with({"-i", "-y", "2026", "-m", "9"}, {days[1].family});
    EXPECT_NE(feed.out.find("SUMMARY:接妈妈\r\n"), std::string::npos);
    EXPECT_NE(feed.out.find("SUMMARY:Working day\r\n"), std::string::npos);
    // A text given twice is one note.
    const RunResult twice = run_with({"-a", "-y", "2026", "-m", "9"}, {days[3].family});
    EXPECT_EQ(twice.out.find("Dentist 9:30"), twice.out.rfind("Dentist 9:30"));
}

}  // namespace
}  // namespace moonleaf
