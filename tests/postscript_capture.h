// A fixture for the tests of the PostScript device and the page layouts: a
// fake platform whose standard output the device writes to through a writer,
// and the settings of a PostScript run that the device and the layouts are
// made from.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/output_writer.h"
#include "devices/device_for_mode.h"
#include "devices/postscript_device.h"
#include "driver/run_pages.h"
#include "layouts/page_context.h"
#include "driver/run_settings.h"
#include "support/fake_platform.h"

namespace moonleaf::testing {

class PostScriptOutputTest : public ::testing::Test {
protected:
    PostScriptOutputTest() { settings.output = postscript_form; }

    // The device of the run, made for the settings in force at its first use.
    PostScriptDevice& device() {
        if (!device_) device_.emplace(writer_, page_setup_of(settings));
        return *device_;
    }

    // Everything written so far.
    std::string output() {
        writer_.flush();
        return platform_.output();
    }
    std::string errors() { return platform_.errors(); }

    // The pages as the settings have them, drawn with the built-in glyphs.
    PageContext page() const { return {settings}; }

    RunSettings settings;

private:
    FakePlatform platform_;
    OutputWriter writer_{platform_.standard_output_descriptor(), platform_};
    std::optional<PostScriptDevice> device_;
};

inline int count_of(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

}  // namespace moonleaf::testing
