#include "text/day_entry.h"

#include <array>
#include <cstddef>

#include "glyphs/note_encoding.h"
#include "glyphs/phrases.h"
#include "text/chinese_text.h"

namespace moonleaf {
namespace {

constexpr std::array<const char*, 7> abbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

bool is_chinese_mode(OutputMode mode) { return mode != OutputMode::ascii; }

}  // namespace

const char* weekday_abbreviation(unsigned weekday) { return abbreviations[weekday % 7]; }

void write_lunar_date(OutputWriter& out, OutputMode mode, const LunarDate& lunar) {
    if (!is_chinese_mode(mode)) {
        out.character('L').number(lunar.month, FieldWidth{2}, Fill::zeros);
        if (lunar.leap) out.character('R');
        out.character('/').number(lunar.day, FieldWidth{2}, Fill::zeros);
        if (!lunar.leap) out.character(' ');
        return;
    }
    ChineseText date = lunar.leap ? chinese_text(leap_mark, mode) : ChineseText{};
    const ChineseText month = chinese_text(lunar_month_names[static_cast<std::size_t>(lunar.month)], mode);
    const ChineseText day = chinese_text(lunar_day_names[static_cast<std::size_t>(lunar.day)], mode);
    date.bytes += month.bytes + day.bytes;
    date.columns += month.columns + day.columns;
    if (mode == OutputMode::hz) {
        // The brackets take no column once the text is read as HZ.
        date.bytes = "~{" + date.bytes + "~}";
        date.columns = date.bytes.size() - 4;
        out.literal(date.bytes);
        for (std::size_t pad = date.columns; pad < 12; ++pad) out.character(' ');
        return;
    }
    write_padded(out, date, 12, Align::left);
}

char note_mark(bool holiday, bool has_notes) { return holiday ? '*' : has_notes ? '+' : '\0'; }

void write_note(OutputWriter& out, OutputMode mode, const std::string& utf8_text, bool holiday) {
    out.literal(utf8_text.empty() ? std::string("Holiday") : note_text_for_mode(utf8_text, mode));
    if (holiday) out.literal(" *");
}

}  // namespace moonleaf
