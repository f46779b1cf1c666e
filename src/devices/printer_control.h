// The bytes of a text that a printer would take as commands.
#pragma once

#include "base/utf8.h"

namespace moonleaf {

// The C0 and C1 control bytes and DEL: ^D ends a PostScript job, ESC begins a
// PCL command. A day note may hold one; the devices print each as a blank.
constexpr bool is_printer_control(unsigned char byte) { return is_control_character(byte); }

}  // namespace moonleaf
