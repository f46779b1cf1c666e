#pragma once

#include <cstdio>

#include "devices/drawing_device.h"

namespace moonleaf {

// The PostScript operations; reached through the DrawingDevice table only.
void postscript_move_to(int x, int y);
void postscript_fill_box(int x, int y, int w, int h);
void postscript_shade_box(int x, int y, int w, int h);
void postscript_show_glyphs(GlyphString glyphs);
void postscript_draw_text(int x, int y, int size, int weight, int outline, const char* text);
void postscript_begin_document();
void postscript_end_document();
void postscript_begin_page(Orientation orientation);
void postscript_end_page();

// Prolog lines that re-encode Helvetica to ISO Latin-1, for documents whose
// texts need it (document_latin1_text); other documents keep the standard
// encoding and their bytes.
void write_latin1_helvetica(std::FILE* out);

// The table's contents from program start; PostScript needs no glyph preparation.
inline constexpr DrawingDevice postscript_device = {
    postscript_move_to,     postscript_fill_box,       postscript_shade_box,
    postscript_show_glyphs, postscript_draw_text,      postscript_begin_document,
    postscript_end_document, postscript_begin_page,    postscript_end_page,
};

}  // namespace moonleaf
