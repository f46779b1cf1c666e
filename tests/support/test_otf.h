// Small OpenType fonts with CFF outlines made in memory, so that tests can
// draw glyphs with any charstring and compare what each reader of fonts
// makes of them. Glyph g (from 1) draws the character U+4E00 + g - 1.
#pragma once

#include <string>
#include <vector>

namespace moonleaf::testing {

// The bytes of a Type 2 charstring, written as numbers and operators.
class Charstring {
public:
    Charstring& n(int value);        // an integer operand
    Charstring& fixed(double value);  // a 16.16 operand (operator 255)
    Charstring& op(int code);        // an operator; 12 x as 1200 + x
    Charstring& bytes(std::string raw);  // hint mask bytes
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

struct TestOtf {
    std::vector<std::string> charstrings;  // glyph 0 first
    std::vector<std::string> local_subrs;
    std::vector<std::string> global_subrs;
    std::string top_dict;  // more entries of the Top DICT, as DICT bytes
};

// A DICT entry of real operands written as text ("0.001", "1E-3") and an
// operator (12 x as 1200 + x).
std::string dict_reals(const std::vector<std::string>& reals, int op);

// The font file. Its family is "Test Sans", its em 1000 units, its
// typographic descender -120, every advance 500 + glyph.
std::string otf_file(const TestOtf& font);

}  // namespace moonleaf::testing
