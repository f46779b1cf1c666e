// Runs Ghostscript on the PostScript documents the tests make: checks that a
// document is interpreted without error, counts its pages, and renders them to
// grey images whose pixels the tests read back in page coordinates (dots of
// 1/300 inch from the lower-left corner of the page in its own orientation).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace moonleaf::testing {

// False when the build found no Ghostscript; such tests skip.
bool ghostscript_available();

struct GhostscriptRun {
    int status = -1;
    std::string messages;  // everything Ghostscript wrote, errors included
    int pages = 0;         // pages shown
    bool clean() const { return status == 0 && messages.find("Error") == std::string::npos; }
};

enum class PageOrientation { portrait, landscape };

// A rectangle in dots on the page, lower-left corner and size.
struct DotBox {
    int x, y, w, h;
};

struct PixelCounts {
    int total = 0;
    int dark = 0;   // below half grey: ink
    int light = 0;  // neither ink nor paper: the light grey shading
    int white = 0;
    int red = 0;  // of a page rendered in colour: the red ones, also counted by their luminance above
};

// One rendered page: 8-bit grey, 0 black to 255 white, top row first; or,
// rendered in colour, three bytes a pixel, red, green and blue.
struct GrayPage {
    int width = 0;
    int height = 0;
    int dpi = 0;
    int channels = 1;
    std::vector<std::uint8_t> pixels;

    std::uint8_t at(int column, int row, int channel = 0) const {
        return pixels[(static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(column)) * static_cast<std::size_t>(channels) +
                      static_cast<std::size_t>(channel)];
    }
    // The pixels whose centres fall in the box. Landscape pages are the rotated
    // ones the documents set up with "594 0 translate 90 rotate" (the default
    // paper width) on the portrait A4 sheet.
    PixelCounts count(DotBox box, PageOrientation orientation) const;
    // Whether the pixel under the centre of a dot is ink, found directly:
    // for reading many small squares of a page.
    bool dark_at(int x, int y, PageOrientation orientation) const;
};

struct RenderedDocument {
    GhostscriptRun run;
    std::vector<GrayPage> pages;
};

// Interprets the document with -dSAFER on an A4 sheet; no pictures kept.
GhostscriptRun interpret_postscript(const std::string& document);

// Renders every page at the resolution given, in dots per inch.
RenderedDocument render_postscript(const std::string& document, int dpi = 100);

// How a document is rendered: at a resolution, in grey or in colour, on the
// fixed A4 sheet, on the sheet that the document asks for, or on a fixed
// sheet of the size given in points (a sheet the document does not name).
struct RenderRequest {
    int dpi = 100;
    bool colour = false;
    bool document_media = false;
    int sheet_width_points = 0;  // with sheet_length_points: the fixed sheet instead of A4
    int sheet_length_points = 0;
};
RenderedDocument render_postscript(const std::string& document, const RenderRequest& request);

// The text Ghostscript's txtwrite device extracts from the document, in UTF-8,
// with the glyph names of the fonts turned back into characters.
struct ExtractedText {
    GhostscriptRun run;
    std::string text;
};
ExtractedText extract_postscript_text(const std::string& document);

// The document converted by ps2pdf, and the pages of the PDF it made as
// Ghostscript counts them (0 when there is no PDF). Tests skip when
// ps2pdf_available() is false.
struct PdfConversion {
    int status = -1;
    std::string messages;
    int pages = 0;
};
bool ps2pdf_available();
PdfConversion convert_to_pdf(const std::string& document);

}  // namespace moonleaf::testing
