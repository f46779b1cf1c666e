/*
 * Takes the first of three variables that has a value and compares its language part alone with
 * "zh".
 */
#include "driver/reader_locale.h"

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {

bool locale_is_chinese(Platform& platform) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::optional<std::string> value = platform.environment(name);
        if (!value || value->empty()) continue;
        // language[_territory][.codeset][@modifier]
        const std::string_view locale = *value;
        // Without a separator find_first_of gives npos, so a plain "zh" is compared whole.
        return locale.substr(0, locale.find_first_of("_.@")) == "zh";
    }
    return false;
}

}  // namespace moonleaf
