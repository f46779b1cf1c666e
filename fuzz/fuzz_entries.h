// The fuzzed entry points, shared by the libFuzzer targets and by the test that
// replays their seed corpora and every finding kept as a regression input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace moonleaf::fuzzing {

// Command-line words (split at NUL bytes) through the options and the final checks.
void command_line(const std::uint8_t* data, std::size_t size);
// Any bytes as a resource file: keys, comments and day notes.
void resource_file(const std::uint8_t* data, std::size_t size);
// A whole run with fuzzed settings in every output mode: the first five bytes
// choose the mode, desk mode, Ba Zi flag, year and month, the rest is a
// resource file.
void whole_run(const std::uint8_t* data, std::size_t size);

// Any bytes through the PDF streams' compressor, as two streams of one
// encoder (the first byte says where the first ends): each must inflate
// to itself, or the entry aborts.
void flate_round_trip(const std::uint8_t* data, std::size_t size);

// Any bytes as a font cache file, of the font file and face its header
// names: a file taken must give back what its entries hold and write
// itself again as a file that is taken, or the entry aborts.
void font_cache(const std::uint8_t* data, std::size_t size);

// Any bytes as an OpenType font file read without FreeType: its first
// faces, the glyphs of some characters and the outlines of its first
// glyphs; an outline whose contours do not hold together aborts the entry.
void font_face(const std::uint8_t* data, std::size_t size);

}  // namespace moonleaf::fuzzing
