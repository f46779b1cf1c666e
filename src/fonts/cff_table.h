// The CFF table of an OpenType face, read where it lies in the mapped file:
// its header, the INDEXes of its glyphs' charstrings and subroutines (whose
// elements are found by their offsets when asked for, never listed whole),
// the Top DICT, and for a CID-keyed font the Font DICTs of its FDArray, the
// FDSelect that gives each glyph its Font DICT, and each one's Private DICT
// with its local subroutines.
//
// Only fonts whose outlines come out in plain font units are taken: a
// FontMatrix other than the usual 1/1000 em, a Font DICT with a matrix of
// its own, a synthetic font or charstrings of another type are refused, and
// so is any structure that does not hold together.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace moonleaf {

class CffIndex {
public:
    // The INDEX at `at` of the table; none when its header or its data
    // reaches past the table.
    static std::optional<CffIndex> at(std::string_view table, std::size_t at);
    std::uint32_t count() const { return count_; }
    std::size_t end() const { return end_; }  // where the bytes after it start
    // An element; none when its offsets are out of order or range.
    std::optional<std::string_view> element(std::uint32_t index) const;

private:
    std::string_view table_;
    std::size_t offsets_ = 0;  // of the offset array in the table
    std::size_t data_ = 0;     // the byte before the data, where offset 1 points
    std::size_t end_ = 0;
    std::uint32_t count_ = 0;
    int offset_size_ = 0;
};

// Subroutines and the bias their numbers are taken from.
struct CffSubrs {
    CffIndex index;
    int bias = 0;
};

class CffTable {
public:
    static std::optional<CffTable> of(std::string_view table);

    std::uint32_t glyphs() const { return charstrings_.count(); }
    std::optional<std::string_view> charstring(std::uint32_t glyph) const { return charstrings_.element(glyph); }
    const CffSubrs& global_subrs() const { return global_; }
    // Whether the Top DICT gives its FontMatrix (the usual one): its units
    // are then 1/1000 em, whatever the face's head table says.
    bool thousandths_matrix() const { return thousandths_matrix_; }
    // The local subroutines of the glyph's Font DICT (none where it has
    // none); none when the glyph has no Font DICT.
    std::optional<const CffSubrs*> local_subrs(std::uint32_t glyph) const;

private:
    CffIndex charstrings_;
    CffSubrs global_;
    bool thousandths_matrix_ = false;
    std::vector<std::optional<CffSubrs>> locals_;  // by Font DICT; one for a font without
    std::string_view fd_select_;                   // empty without: every glyph uses the first
    int fd_format_ = 0;                            // 0: a byte a glyph; 3: ranges
};

}  // namespace moonleaf
