// Helvetica re-encoded to ISO Latin-1. The encoding vector is built from the
// standard one with the upper half of Latin-1 put in, so that a level 1
// interpreter needs nothing it may lack; the font keeps its name, so every
// text the document selects afterwards prints Latin-1.
#include <string_view>

#include "devices/postscript_device.h"

namespace moonleaf {
namespace {

// The glyph names of Latin-1 0xA0..0xFF, eight to a line.
constexpr std::string_view latin1_upper_half[] = {
    "/space/exclamdown/cent/sterling/currency/yen/brokenbar/section",
    "/dieresis/copyright/ordfeminine/guillemotleft/logicalnot/hyphen/registered/macron",
    "/degree/plusminus/twosuperior/threesuperior/acute/mu/paragraph/periodcentered",
    "/cedilla/onesuperior/ordmasculine/guillemotright/onequarter/onehalf/threequarters/questiondown",
    "/Agrave/Aacute/Acircumflex/Atilde/Adieresis/Aring/AE/Ccedilla",
    "/Egrave/Eacute/Ecircumflex/Edieresis/Igrave/Iacute/Icircumflex/Idieresis",
    "/Eth/Ntilde/Ograve/Oacute/Ocircumflex/Otilde/Odieresis/multiply",
    "/Oslash/Ugrave/Uacute/Ucircumflex/Udieresis/Yacute/Thorn/germandbls",
    "/agrave/aacute/acircumflex/atilde/adieresis/aring/ae/ccedilla",
    "/egrave/eacute/ecircumflex/edieresis/igrave/iacute/icircumflex/idieresis",
    "/eth/ntilde/ograve/oacute/ocircumflex/otilde/odieresis/divide",
    "/oslash/ugrave/uacute/ucircumflex/udieresis/yacute/thorn/ydieresis",
};

}  // namespace

void write_latin1_helvetica(OutputWriter& out) {
    out.literal("/NE 256 array def StandardEncoding NE copy pop 160[\n");
    for (std::string_view names : latin1_upper_half) out.literal(names).character('\n');
    out.literal("]{NE 2 index 3 -1 roll put 1 add}forall pop\n");
    out.literal("/Helvetica dup findfont dup length dict begin{1 index/FID ne{def}{pop pop}ifelse}forall\n");
    out.literal("/Encoding NE def currentdict end definefont pop\n");
}

}  // namespace moonleaf
