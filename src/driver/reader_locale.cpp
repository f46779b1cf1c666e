/*
 * Answers four questions about the reader's locale: whether it is Chinese, whether it is UTF-8,
 * which text calendar it gets and which script. Each answer looks its variables up afresh and cuts
 * the winning value apart, so no state is shared between calls. Language and script go by
 * LC_MESSAGES, characters by LC_CTYPE, so the answers may come from different variables.
 */
#include "driver/reader_locale.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace moonleaf {
namespace {

// The first of the variables that is set and not empty.
std::optional<std::string> first_locale(Platform& platform, std::array<const char*, 3> names) {
    for (const char* name : names) {
        std::optional<std::string> value = platform.environment(name);
        if (value && !value->empty()) return value;
    }
    return std::nullopt;
}

// "UTF-8", "utf8", "UTF8" name the one codeset.
bool is_utf8_codeset(std::string_view codeset) {
    std::string letters;
    // The cast matters: tolower is undefined for a negative char. Only hyphens are dropped, so
    // "utf_8" does not match.
    for (const char c : codeset)
        if (c != '-') letters.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return letters == "utf8";
}

// The codeset of language[_territory][.codeset][@modifier]; empty without one.
std::string_view codeset_of(std::string_view locale) {
    // The modifier is cut first, so that a dot inside it cannot pass for the codeset's.
    locale = locale.substr(0, locale.find('@'));
    const std::size_t dot = locale.find('.');
    return dot == std::string_view::npos ? std::string_view() : locale.substr(dot + 1);
}

struct TerritoryForm {
    std::string_view territory;
    OutputForm form;
};

constexpr TerritoryForm territory_forms[] = {
    {"CN", utf8_simplified_form},  {"SG", utf8_simplified_form},
    {"TW", utf8_traditional_form}, {"HK", utf8_traditional_form},
    {"MO", utf8_traditional_form},
};

}  // namespace

bool locale_is_chinese(Platform& platform) {
    const std::optional<std::string> value = first_locale(platform, {"LC_ALL", "LC_MESSAGES", "LANG"});
    if (!value) return false;
    // language[_territory][.codeset][@modifier]
    const std::string_view locale = *value;
    return locale.substr(0, locale.find_first_of("_.@")) == "zh";
}

bool locale_is_utf8(Platform& platform) {
    const std::optional<std::string> value = first_locale(platform, {"LC_ALL", "LC_CTYPE", "LANG"});
    return value && is_utf8_codeset(codeset_of(*value));
}

OutputForm locale_text_form(Platform& platform) {
    const std::optional<std::string> value = first_locale(platform, {"LC_ALL", "LC_CTYPE", "LANG"});
    // A Chinese locale that names no codeset, such as plain zh_TW, ends here too.
    if (!value || !is_utf8_codeset(codeset_of(*value))) return ascii_form;
    const std::string_view name = std::string_view(*value).substr(0, value->find_first_of(".@"));
    // Passing this test also means the name has three characters, so substr(3) below cannot throw.
    if (name.substr(0, 3) != "zh_") return ascii_form;
    const auto found = std::ranges::find(territory_forms, name.substr(3), &TerritoryForm::territory);
    return found != std::end(territory_forms) ? found->form : ascii_form;
}

ChineseScript locale_script(Platform& platform) {
    const std::string locale = first_locale(platform, {"LC_ALL", "LC_MESSAGES", "LANG"}).value_or("");
    const std::string_view view = locale;
    if (view.substr(0, view.find_first_of("_.@")) != "zh" || view.size() < 5 || view[2] != '_')
        return ChineseScript::simplified;
    // For zh_TW.UTF-8 the dot is at 5 and 5 - 3 leaves "TW"; without a dot or "@" the count stays
    // huge and substr stops at the end.
    const std::string_view territory = view.substr(3, view.find_first_of(".@", 3) - 3);
    for (const std::string_view traditional : {"TW", "HK", "MO"})
        if (territory == traditional) return ChineseScript::traditional;
    return ChineseScript::simplified;
}

ReaderLocale reader_locale(Platform& platform) {
    // The values go by position, in the order of ReaderLocale's fields; the two bools swapped
    // would still compile.
    return {locale_is_chinese(platform), locale_is_utf8(platform), locale_text_form(platform), locale_script(platform)};
}

}  // namespace moonleaf
