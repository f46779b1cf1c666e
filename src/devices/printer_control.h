// The bytes of a text that a printer would take as commands.
#pragma once

namespace moonleaf {

// The C0 and C1 control bytes and DEL: ^D ends a PostScript job, ESC begins a
// PCL command. A day note may hold one; the devices print each as a blank.
constexpr bool is_printer_control(unsigned char byte) {
    return byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0);
}

}  // namespace moonleaf
