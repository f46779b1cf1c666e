// The language and the script of the reader's locale, as the environment
// names them.
#pragma once

#include "base/output_form.h"
#include "base/platform.h"
#include "glyphs/chinese_script.h"

namespace moonleaf {

// True when the locale of messages is a Chinese one (zh_CN.UTF-8, zh_TW,
// zh): of LC_ALL, LC_MESSAGES and LANG, the first that is set and not empty
// decides, as the C library takes them.
bool locale_is_chinese(Platform& platform);

// The text calendar a terminal of the locale's characters shows: UTF-8 in
// simplified characters for zh_CN and zh_SG, in traditional ones for zh_TW,
// zh_HK and zh_MO, when the codeset is UTF-8; ASCII for every other locale.
// Of LC_ALL, LC_CTYPE and LANG, the first that is set and not empty decides.
OutputForm locale_text_form(Platform& platform);

// True when the reader's characters are UTF-8, in any language: the codeset
// of the first of LC_ALL, LC_CTYPE and LANG that is set and not empty is
// UTF-8 (en_US.UTF-8, de_DE.utf8, C.UTF-8). The ASCII calendar then writes
// its notes in UTF-8.
bool locale_is_utf8(Platform& platform);

// The script that locale writes Chinese in: traditional for Taiwan, Hong
// Kong and Macau (zh_TW, zh_HK, zh_MO), simplified for any other.
ChineseScript locale_script(Platform& platform);

// The four as one value, read once at start-up.
struct ReaderLocale {
    bool chinese = false;  // the UTF-8 calendars head in Chinese
    bool utf8 = false;     // the ASCII calendar writes its notes in UTF-8
    OutputForm text_form = ascii_form;
    ChineseScript script = ChineseScript::simplified;
};
ReaderLocale reader_locale(Platform& platform);

}  // namespace moonleaf
