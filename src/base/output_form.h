// What a run prints, in three answers that do not depend on each other: the
// kind of document, the characters a text document writes its Chinese in,
// and the script of its Chinese; and which desk pages.
#pragma once

#include <cstdint>
#include <optional>

namespace moonleaf {

// The kind of document. The agenda (-n), the one line of a day (-1), the
// compact year and the three months (-3) are forms of a text document: they
// write their Chinese in the run's encoding, as the month calendars do.
enum class DocumentKind : std::uint8_t {
    text,
    postscript,
    pcl,
    pdf,
    icalendar,  // events for calendar clients, not a printed calendar
};

constexpr bool is_page_kind(DocumentKind kind) {
    return kind == DocumentKind::postscript || kind == DocumentKind::pcl || kind == DocumentKind::pdf;
}

// The characters of a text document's Chinese: none (ASCII, the pinyin
// names), GB codes, GB codes as HZ's 7-bit pairs, BIG-5 codes, or UTF-8.
// The other documents keep ascii.
enum class TextEncoding : std::uint8_t { ascii, gb, hz, big5, utf8 };

// The two scripts Chinese is written in.
enum class ChineseScript : std::uint8_t { simplified, traditional };

struct OutputForm {
    DocumentKind kind = DocumentKind::text;
    TextEncoding encoding = TextEncoding::ascii;
    // BIG-5 is traditional, GB and HZ simplified; UTF-8 either; the pages'
    // as the keys or the reader's locale ask and the font allows.
    ChineseScript script = ChineseScript::simplified;

    friend constexpr bool operator==(const OutputForm&, const OutputForm&) = default;
};

// The forms the mode letters of the options and the "Mode:" key name.
inline constexpr OutputForm ascii_form{};
inline constexpr OutputForm gb_form{DocumentKind::text, TextEncoding::gb};
inline constexpr OutputForm hz_form{DocumentKind::text, TextEncoding::hz};
inline constexpr OutputForm big5_form{DocumentKind::text, TextEncoding::big5, ChineseScript::traditional};
inline constexpr OutputForm utf8_simplified_form{DocumentKind::text, TextEncoding::utf8};
inline constexpr OutputForm utf8_traditional_form{DocumentKind::text, TextEncoding::utf8, ChineseScript::traditional};
inline constexpr OutputForm postscript_form{DocumentKind::postscript};
inline constexpr OutputForm pcl_form{DocumentKind::pcl};
inline constexpr OutputForm pdf_form{DocumentKind::pdf};
inline constexpr OutputForm icalendar_form{DocumentKind::icalendar};

// The kinds of desk calendar; -d 0 is stored as week.
enum class DeskMode : std::int16_t {
    none = 0,
    odd_pages = 1,   // Thursday to Sunday pages only
    even_pages = 2,  // Monday to Wednesday pages only
    all_pages = 3,
    week = 4,        // one landscape page per week
};

// The desk mode that the number of -d names, none for a number no mode has.
constexpr std::optional<DeskMode> desk_mode_of_option(int number) {
    if (number < 0 || number > 4) return std::nullopt;
    return number == 0 ? DeskMode::week : static_cast<DeskMode>(number);
}

}  // namespace moonleaf
