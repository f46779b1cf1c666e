// The note rules of a run as the resource files give them, one rule for each
// date as written in each file: a later line for a date its file has named
// before edits that rule in place, so that lines that only supersede others
// keep no memory (a file of a million identical lines is one rule).
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "notes/day_notes.h"

namespace moonleaf {

class NoteRuleList {
public:
    // The rule of a further line. When its source has a rule for the same
    // date as written, the line edits it as resolve_day_notes would: its text
    // (and the line number of messages) when it has one, always its flags;
    // the rule keeps its place, where the date was first named.
    void add(NoteRule rule);
    // Marks every rule of the source as given by an official arrangement.
    void mark_official(int source);
    const std::vector<NoteRule>& rules() const { return rules_; }
    // The rules, wherever they are read.
    operator std::span<const NoteRule>() const { return rules_; }

private:
    std::vector<NoteRule> rules_;
    // Where each source's date is in rules_, by source and written_date.
    std::unordered_map<std::uint64_t, std::size_t> places_;
};

}  // namespace moonleaf
