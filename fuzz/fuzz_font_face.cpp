/*
 * Passes each libFuzzer input unchanged to font_face, whose abort marks a finding.
 */
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    moonleaf::fuzzing::font_face(data, size);
    return 0;
}
