#pragma once

#include "devices/drawing_device.h"

namespace moonleaf {

extern const DrawingDevice postscript_device;

}  // namespace moonleaf
