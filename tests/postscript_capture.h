// A fixture for the tests of the PostScript device and the page layouts: a
// fake platform whose standard output is the output stream, the shared records
// put back before and after, the lunar year lengths built as at start-up, and
// PostScript as the output mode.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "base/run_settings.h"
#include "support/fake_platform.h"

namespace moonleaf::testing {

class PostScriptOutputTest : public ::testing::Test {
protected:
    PostScriptOutputTest() {
        reset_program_state();
        settings.output_mode = OutputMode::postscript;
    }
    ~PostScriptOutputTest() override { reset_program_state(); }

    std::string output() { return platform_.output(); }
    std::string errors() { return platform_.errors(); }

private:
    FakePlatform platform_;
};

inline int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace moonleaf::testing
