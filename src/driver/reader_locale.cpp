#include "driver/reader_locale.h"

#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {
namespace {

// The locale of messages, language[_territory][.codeset][@modifier]; empty
// when none is set.
std::string messages_locale(Platform& platform) {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        std::optional<std::string> value = platform.environment(name);
        if (value && !value->empty()) return std::move(*value);
    }
    return {};
}

std::string_view language_of(std::string_view locale) { return locale.substr(0, locale.find_first_of("_.@")); }

}  // namespace

bool locale_is_chinese(Platform& platform) { return language_of(messages_locale(platform)) == "zh"; }

ChineseScript locale_script(Platform& platform) {
    const std::string locale = messages_locale(platform);
    const std::string_view view = locale;
    if (language_of(view) != "zh" || view.size() < 5 || view[2] != '_') return ChineseScript::simplified;
    const std::string_view territory = view.substr(3, view.find_first_of(".@", 3) - 3);
    for (const std::string_view traditional : {"TW", "HK", "MO"})
        if (territory == traditional) return ChineseScript::traditional;
    return ChineseScript::simplified;
}

}  // namespace moonleaf
