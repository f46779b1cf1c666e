// What a device is made for: the sheet, and how the run's pages stand on it.
#pragma once

#include "devices/paper_size.h"

namespace moonleaf {

struct PageSetup {
    // The run's sheet; a named one the document asks the printer for.
    Sheet sheet;
    bool landscape = true;  // the run's pages are landscape
    int glyph_size = 24;    // dots: the side of a glyph square
    // Dots every page is moved by on the sheet, x and y as the pages run:
    // the pages, laid out for the default sheet, stand centred on another.
    int shift_x = 0;
    int shift_y = 0;
};

}  // namespace moonleaf
