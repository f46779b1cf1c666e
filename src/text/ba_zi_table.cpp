#include "text/ba_zi_table.h"

#include <cstdio>

#include "base/run_settings.h"
#include "calendar/hour_pillars.h"
#include "glyphs/phrases.h"
#include "glyphs/text_encoding.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// The table is written in ASCII letters in ASCII runs, as HZ in HZ runs, and
// otherwise with the codes of the encoding in force (GB, also after a page
// document, or BIG-5).
enum class TableForm { ascii, codes, hz };

TableForm table_form() {
    switch (settings.output_mode) {
        case OutputMode::ascii: return TableForm::ascii;
        case OutputMode::hz: return TableForm::hz;
        default: return TableForm::codes;
    }
}

}  // namespace

void print_ba_zi_table() {
    std::FILE* out = settings.output_stream;
    const TableForm form = table_form();
    const bool hz = form == TableForm::hz;

    std::fprintf(out, "%sHour ", hz ? "  " : "");
    for (int i = 0; i < 12; ++i) std::fprintf(out, "%02d-%02d ", period_start_hour(i), period_end_hour(i));
    std::fputs("\n", out);

    for (int s = 0; s < 10; ++s) {
        if (form == TableForm::ascii) {
            std::fprintf(out, "Day %c", stem_letter(s));
        } else {
            std::fprintf(out, "%s%2s", hz ? "~{" : "", glyphs_to_text(stem_name(s)).c_str());
            write_glyph_text(out, "%2s", lunar_day_names[0]);
        }
        for (int i = 0; i < 12; ++i) {
            const auto [stem, branch] = hour_pillar(s, i);
            // In HZ the full-width space keeps the row one unbroken GB run.
            if (hz) {
                write_glyph_text(out, "%2s", blank_mark);
            } else {
                std::fputs("  ", out);
            }
            if (form == TableForm::ascii) {
                std::fprintf(out, " %c%c ", stem_letter(stem), branch_letter(branch));
            } else {
                write_glyph_text(out, "%2s", stem_name(stem));
                write_glyph_text(out, "%2s", branch_name(branch));
            }
        }
        std::fprintf(out, "%s\n", hz ? "~}" : "");
    }

    if (form == TableForm::ascii) {
        std::fputs("Heavenly Stems:   A=Jia3 B=Yi3   C=Bing3 D=Ding1 E=Wu4\n"
                   "                  F=Ji3  G=Geng1 H=Xin1  I=Ren2  J=Gui3\n"
                   "Earthly Branches: a=Zi3  b=Chou3 c=Yin2  d=Mao3  e=Chen2 f=Si4\n"
                   "                  g=Wu3  h=Wei4  i=Shen1 j=You3  k=Xu1   l=Hai4\n",
                   out);
    }
}

}  // namespace moonleaf
