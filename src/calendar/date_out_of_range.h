// A date outside the lunar table, which the calendar cannot reckon. The
// driver hands the calendar only years that lie wholly inside the table, so
// this is a fault of the program; the run fails with its message.
#pragma once

#include <stdexcept>

namespace moonleaf {

class DateOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;  // the message the run ends with
};

}  // namespace moonleaf
