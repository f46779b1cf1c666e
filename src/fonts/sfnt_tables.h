// The tables of one face of an OpenType file or collection, found through
// the file's table directory in its bytes as mapped into memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace moonleaf {

class SfntTables {
public:
    // The face at `index` (0 for a single face); none when the file is of no
    // such kind, the face is missing, or a table of the directory lies
    // outside the file.
    static std::optional<SfntTables> of_face(std::string_view file, std::uint32_t index);

    // The table of that four-letter tag: the first record of it with bytes,
    // as a reader of such fonts takes it; none when the face has no such table.
    std::optional<std::string_view> table(std::string_view tag) const;
    // Whether the face's outlines are CFF ones ("OTTO").
    bool cff_outlines() const { return cff_; }

private:
    std::string_view file_;
    std::string_view records_;  // 16 bytes a table
    bool cff_ = false;
};

}  // namespace moonleaf
