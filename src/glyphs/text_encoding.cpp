// PLACEHOLDER: replaced by the real implementation in this session.
#include "glyphs/text_encoding.h"
namespace moonleaf {
int encoding_column = 0;
void select_text_encoding() {}
const char* glyphs_to_text(GlyphString) { return ""; }
}
