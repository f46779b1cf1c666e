// The language of the reader's locale, as the environment names it.
#pragma once

#include "base/platform.h"
#include "glyphs/chinese_script.h"

namespace moonleaf {

// True when the locale of messages is a Chinese one (zh_CN.UTF-8, zh_TW,
// zh): of LC_ALL, LC_MESSAGES and LANG, the first that is set and not empty
// decides, as the C library takes them.
bool locale_is_chinese(Platform& platform);

// The script that locale writes Chinese in: traditional for Taiwan, Hong
// Kong and Macau (zh_TW, zh_HK, zh_MO), simplified for any other.
ChineseScript locale_script(Platform& platform);

}  // namespace moonleaf
