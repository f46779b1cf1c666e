#include "notes/note_rule_list.h"

#include <utility>

namespace moonleaf {

void NoteRuleList::add(NoteRule rule) {
    // The file's number goes above the date's bits.
    const std::uint64_t key = static_cast<std::uint64_t>(rule.source) << written_date_bits | written_date(rule);
    const auto [place, fresh] = places_.try_emplace(key, rules_.size());
    if (fresh) {
        rules_.push_back(std::move(rule));
        return;
    }
    NoteRule& earlier = rules_[place->second];
    earlier.holiday = rule.holiday;
    earlier.working_day = rule.working_day;
    if (rule.text.empty()) return;
    earlier.text = std::move(rule.text);
    earlier.utf8_text = std::move(rule.utf8_text);
    earlier.beyond_latin1 = rule.beyond_latin1;
    earlier.line_number = rule.line_number;
}

void NoteRuleList::mark_official(int source) {
    for (NoteRule& rule : rules_)
        if (rule.source == source) rule.official = true;
}

}  // namespace moonleaf
