// The CJK font the font tests use: Debian's fonts-noto-cjk, which CI installs.
// Tests that need it skip where it is missing.
#pragma once

#include <filesystem>
#include <string>

#include "base/regular_file.h"
#include "fonts/font_source.h"

namespace moonleaf::testing {

inline const std::string cjk_font_file = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
inline bool cjk_font_installed() { return std::filesystem::exists(cjk_font_file); }

// A font opened as a run opens it: regular files only, here without a cache.
inline FontOrError open_font(const std::string& name, ChineseScript script = ChineseScript::simplified) {
    return FontSource::open(
        name, [](const std::string& path) { return open_regular_file(path).file; }, std::nullopt, script);
}

}  // namespace moonleaf::testing

#define SKIP_WITHOUT_CJK_FONT()                                                                  \
    if (!::moonleaf::testing::cjk_font_installed()) GTEST_SKIP() << "fonts-noto-cjk is not installed"
