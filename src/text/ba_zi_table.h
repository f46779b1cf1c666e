#pragma once

#include "base/output_form.h"
#include "base/output_writer.h"

namespace moonleaf {

// The hour pillars of the twelve two-hour periods for each of the ten day
// stems, in the characters of the text mode, and a note of which evening the
// Zi period's first hour falls on.
void print_ba_zi_table(OutputWriter& out, const OutputForm& form);

}  // namespace moonleaf
