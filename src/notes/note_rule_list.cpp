/*
 * Folds repeated note lines into one rule, found through a hash, and stamps settings on all rules
 * of a source. The stamping loops reach only rules already in the list, so they belong after the
 * source's last add.
 */
#include "notes/note_rule_list.h"

#include <functional>
#include <string_view>
#include <utility>

namespace moonleaf {
namespace {

// The file's number goes above the date's bits; the text's hash is mixed in.
std::uint64_t source_date(const NoteRule& rule) {
    // The date stays below 2^33, which leaves 31 bits for a non-negative source, so no two pairs
    // share a number.
    return static_cast<std::uint64_t>(rule.source) << written_date_bits | written_date(rule);
}

std::uint64_t place_key(const NoteRule& rule) {
    return source_date(rule) * 0x9e3779b97f4a7c15u ^ std::hash<std::string_view>{}(rule.text);
}

bool same_note(const NoteRule& a, const NoteRule& b) {
    // The statutory days of two laws are two rules, whatever their dates.
    return a.source == b.source && written_date(a) == written_date(b) && a.text == b.text &&
           a.statutory == b.statutory && a.in_force == b.in_force;
}

}  // namespace

void NoteRuleList::add(NoteRule rule) {
    const std::uint64_t key = place_key(rule);
    const auto [first, last] = places_.equal_range(key);
    for (auto place = first; place != last; ++place) {
        NoteRule& earlier = rules_[place->second];
        // Different notes can share a hash; the key only narrows the search.
        if (!same_note(earlier, rule)) continue;
        earlier.holiday = earlier.holiday || rule.holiday;
        earlier.working_day = earlier.working_day || rule.working_day;
        return;
    }
    places_.emplace(key, rules_.size());
    // Lines "12/25 A", "12/25 B", "12/25 A" give places 0 and 1; the third returned above and uses
    // up no place.
    rule.place = rules_of_date_[source_date(rule)]++;
    rules_.push_back(std::move(rule));
}

void NoteRuleList::mark_official(int source) {
    for (NoteRule& rule : rules_)
        if (rule.source == source) rule.official = true;
}

void NoteRuleList::mark_arranged(int source, NoteYears years) {
    for (NoteRule& rule : rules_)
        if (rule.source == source && rule.statutory) rule.arranged = years;
}

void NoteRuleList::set_alarm(int source, std::int16_t days) {
    for (NoteRule& rule : rules_)
        if (rule.source == source) rule.alarm_days = days;
}

}  // namespace moonleaf
