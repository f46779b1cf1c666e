// A fixture for the text calendar tests: the calendar output goes through a
// writer to a temporary file, in the style the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/output_writer.h"
#include "base/platform.h"
#include "glyphs/note_encoding.h"
#include "model/day_span.h"
#include "notes/day_notes.h"
#include "text/month_grid.h"
#include "text/text_month.h"
#include "style/run_style.h"

namespace moonleaf::testing {

class TextOutputTest : public ::testing::Test {
protected:
    TextOutputTest() {
        file_ = std::tmpfile();
        writer_ = std::make_unique<OutputWriter>(fileno(file_), platform());
    }
    ~TextOutputTest() override {
        writer_.reset();
        std::fclose(file_);
    }

    // Sets the encoding and the script of the text.
    void use_mode(OutputForm form) { style.output = form; }

    // The writer the calendars are given.
    OutputWriter& out() { return *writer_; }

    // Everything written so far.
    std::string output() {
        writer_->flush();
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        return text;
    }

    // The calendar of a month without notes, in the style.
    void print_month(std::int16_t year, std::int16_t month) {
        NoteEncoder encoder(style.output.encoding, style.output.script);
        print_text_month(out(), style, month_days(year, month, no_day_notes()), encoder);
    }

    // The month that the tests fill by hand and print.
    TextMonth& text() { return text_; }
    DayCell& cell(int row, int column) {
        return text_.grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    DayInfo& first_day() { return text_.first_day; }
    DayInfo& last_day() { return text_.last_day; }

    RunStyle style;  // what the calendars are printed in

private:
    std::FILE* file_ = nullptr;
    std::unique_ptr<OutputWriter> writer_;
    TextMonth text_{};
};

// Cells with each kind of mark.
inline DayCell plain_cell(int day) { return {day, {}}; }
inline DayCell term_cell(int day, int term) { return {day, {LunarMark::Kind::term, term, false, 0, 0}}; }
inline DayCell month_cell(int day, int lunar_month, bool leap) {
    return {day, {LunarMark::Kind::month_name, lunar_month, leap, 0, 0}};
}
inline DayCell lunar_cell(int day, int lunar_day) { return {day, {LunarMark::Kind::day_name, lunar_day, false, 0, 0}}; }
inline DayCell ba_zi_cell(int day, int stem, int branch) {
    return {day, {LunarMark::Kind::ba_zi, 0, false, stem, branch}};
}

// The lines of a text, each without its newline.
inline std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

}  // namespace moonleaf::testing
