// The note rules of a run as the resource files give them, one rule for each
// note line, but one for the lines of a file that repeat a date as written and
// its text: those are the same note, so that a file of a million identical
// lines is one rule.
#pragma once

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "notes/day_notes.h"

namespace moonleaf {

class NoteRuleList {
public:
    // The rule of a further line. When its source has a rule of the same date
    // as written and the same text (or both none), the line adds its marks to
    // that rule, which keeps its place and its line number; otherwise it is a
    // rule of its own, after the others, and its place counts the source's
    // rules of the date before it.
    void add(NoteRule rule);
    // Marks every rule of the source as given by an official arrangement.
    void mark_official(int source);
    // The years the official arrangement of the source covers: its
    // statutory days give way to it there.
    void mark_arranged(int source, NoteYears years);
    // Gives every rule of the source the reminder of its file.
    void set_alarm(int source, std::int16_t days);
    const std::vector<NoteRule>& rules() const { return rules_; }
    // The rules, wherever they are read.
    operator std::span<const NoteRule>() const { return rules_; }

private:
    std::vector<NoteRule> rules_;
    // Where the rules are in rules_, by a hash of their source, date as
    // written and text.
    std::unordered_multimap<std::uint64_t, std::size_t> places_;
    // How many rules each source has of each date as written, by the key of
    // the source and the date.
    std::unordered_map<std::uint64_t, int> rules_of_date_;
};

}  // namespace moonleaf
