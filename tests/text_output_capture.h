// A fixture for the text calendar tests: the calendar output goes to a
// temporary file, and the shared records (settings, DayInfo, month grid) are
// put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/run_settings.h"
#include "support/fake_platform.h"
#include "text/month_grid.h"

namespace moonleaf::testing {

class TextOutputTest : public ::testing::Test {
protected:
    TextOutputTest() {
        reset_program_state();
        file_ = std::tmpfile();
        settings.output_stream = file_;
    }
    ~TextOutputTest() override {
        std::fclose(file_);
        reset_program_state();
    }

    // Sets the output mode, which fixes the text encoding.
    void use_mode(OutputMode mode) { settings.output_mode = mode; }

    // Everything written so far.
    std::string output() {
        std::fflush(file_);
        std::rewind(file_);
        std::string text;
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_)) > 0) text.append(buffer, n);
        return text;
    }

    static DayCell& cell(int row, int column) {
        return month_grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }

private:
    std::FILE* file_ = nullptr;
};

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
