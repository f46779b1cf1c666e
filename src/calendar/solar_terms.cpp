// PLACEHOLDER: replaced by the real implementation in this session.
#include "calendar/solar_terms.h"
namespace moonleaf {
TermDays term_days(int, int) { return {0, 0}; }
void check_solar_term(DayInfo&) {}
}
