// What the calendar says when a call reaches a date it cannot reckon.
#pragma once

#include <string>

#include "calendar/date_out_of_range.h"

namespace moonleaf::testing {

// The message of the DateOutOfRange the call throws; empty when it throws none.
template <class Call>
std::string date_refusal(Call call) {
    try {
        call();
    } catch (const DateOutOfRange& refused) {
        return refused.what();
    }
    return {};
}

}  // namespace moonleaf::testing
