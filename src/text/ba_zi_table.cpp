#include "text/ba_zi_table.h"

#include "calendar/hour_pillars.h"
#include "glyphs/phrases.h"
#include "text/chinese_text.h"
#include "text/pillar_names.h"

namespace moonleaf {
namespace {

// The table is written in ASCII letters in ASCII runs, as HZ in HZ runs, and
// otherwise in the characters of the run's encoding: UTF-8, BIG-5 or GB codes.
enum class TableForm { ascii, characters, hz };

TableForm table_form(const OutputForm& form) {
    switch (form.encoding) {
        case TextEncoding::ascii: return TableForm::ascii;
        case TextEncoding::hz: return TableForm::hz;
        default: return TableForm::characters;
    }
}

// One character, right-aligned in two columns.
void write_glyphs(OutputWriter& out, const OutputForm& form, GlyphString glyphs) {
    write_padded(out, chinese_text(glyphs, form), 2, Align::right);
}

}  // namespace

void print_ba_zi_table(OutputWriter& out, const OutputForm& output) {
    const TableForm form = table_form(output);
    const bool hz = form == TableForm::hz;

    if (hz) out.literal("  ");
    out.literal("Hour ");
    for (int i = 0; i < 12; ++i) {
        out.number(period_start_hour(i), FieldWidth{2}, Fill::zeros).character('-');
        out.number(period_end_hour(i), FieldWidth{2}, Fill::zeros).character(' ');
    }
    out.character('\n');

    for (int s = 0; s < 10; ++s) {
        if (form == TableForm::ascii) {
            out.literal("Day ").character(stem_letter(s));
        } else {
            if (hz) out.literal("~{");
            write_glyphs(out, output, stem_name(s));
            write_glyphs(out, output, lunar_day_names[0]);
        }
        for (int i = 0; i < 12; ++i) {
            const auto [stem, branch] = hour_pillar(s, i);
            // In HZ the full-width space keeps the row one unbroken GB run.
            if (hz) {
                write_glyphs(out, output, blank_mark);
            } else {
                out.literal("  ");
            }
            if (form == TableForm::ascii) {
                out.character(' ').character(stem_letter(stem)).character(branch_letter(branch)).character(' ');
            } else {
                write_glyphs(out, output, stem_name(stem));
                write_glyphs(out, output, branch_name(branch));
            }
        }
        if (hz) out.literal("~}");
        out.character('\n');
    }

    // The Zi column is the period that ends at 01:00 on the day: its first
    // hour falls on the evening before.
    out.literal("23-01 is the Zi hour from 23:00 the evening before the day:\n"
                "for 23:00-24:00 read the next day's row.\n");

    if (form == TableForm::ascii) {
        out.literal("Heavenly Stems:   A=Jia3 B=Yi3   C=Bing3 D=Ding1 E=Wu4\n"
                    "                  F=Ji3  G=Geng1 H=Xin1  I=Ren2  J=Gui3\n"
                    "Earthly Branches: a=Zi3  b=Chou3 c=Yin2  d=Mao3  e=Chen2 f=Si4\n"
                    "                  g=Wu3  h=Wei4  i=Shen1 j=You3  k=Xu1   l=Hai4\n");
    }
}

}  // namespace moonleaf
