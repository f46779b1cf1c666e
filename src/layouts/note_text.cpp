// PLACEHOLDER: replaced by the real implementation in this session.
#include "layouts/note_text.h"
namespace moonleaf {
const char* day_note_text() { return nullptr; }
}
