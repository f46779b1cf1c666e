// Each line of the standard input in traditional characters: as the program
// converts text (traditional_text), or with --notes as it writes notes on its
// traditional outputs (traditional_note). For the check against OpenCC's own
// converter (opencc_check.py).
#include <cstring>
#include <iostream>
#include <string>

#include "glyphs/traditional_text.h"

int main(int argc, char** argv) {
    const bool notes = argc > 1 && std::strcmp(argv[1], "--notes") == 0;
    std::ios::sync_with_stdio(false);
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << (notes ? moonleaf::traditional_note(line) : moonleaf::traditional_text(line)) << '\n';
    return 0;
}
