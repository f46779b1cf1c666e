/*
 * Runs Ghostscript on a document in a temporary directory and collects its status, messages and
 * whatever files it leaves there. Interpreting and rendering share one runner and differ in
 * resolution, paper and whether the page pictures are read back; text extraction and PDF
 * conversion run commands of their own. The pictures can then be questioned in the drawing's dots,
 * which count from the bottom left of the page, while pixel rows count from the top. Failures are
 * reported through the status and messages, so a result may hold pages even though its run failed.
 */
#include "support/ghostscript.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "support/run_program.h"

namespace moonleaf::testing {
namespace {

namespace fs = std::filesystem;

// 72 points / 300 dots: a dot is 1/300 inch.
constexpr double points_per_dot = 0.24;
constexpr double landscape_shift_points = 594;  // the default paper width of 2475 dots

// Must agree with the -sOutputFile pattern given to Ghostscript, or no page is found: page 7 is
// page-007.pnm.
std::string page_file_name(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "page-%03d.pnm", n);
    return name;
}

// Binary PGM ("P5") or PPM ("P6"), as the pgmraw and ppmraw devices write
// them: a header of four fields, possibly with comment lines, then one byte
// per pixel or three.
bool read_pgm(const std::string& data, GrayPage& page) {
    std::size_t pos = 0;
    // Returns an empty string at the end of the data, which atoi turns into 0, so a truncated
    // header is refused by the size check below.
    auto next_field = [&]() -> std::string {
        for (;;) {
            while (pos < data.size() && std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
            if (pos < data.size() && data[pos] == '#') {
                while (pos < data.size() && data[pos] != '\n') ++pos;
                continue;
            }
            break;
        }
        const std::size_t start = pos;
        while (pos < data.size() && !std::isspace(static_cast<unsigned char>(data[pos]))) ++pos;
        return data.substr(start, pos - start);
    };
    const std::string magic = next_field();
    if (magic != "P5" && magic != "P6") return false;
    page.channels = magic == "P6" ? 3 : 1;
    const int width = std::atoi(next_field().c_str());
    const int height = std::atoi(next_field().c_str());
    const int maxval = std::atoi(next_field().c_str());
    // Exactly one character is skipped, because the first pixel may itself have the value of a
    // space or a line feed.
    ++pos;  // the single white-space character before the pixels
    const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                             static_cast<std::size_t>(page.channels);
    // The signs are tested before the length, so a size computed from a negative width or height
    // is not relied on.
    if (width <= 0 || height <= 0 || maxval != 255 || data.size() < pos + size) return false;
    page.width = width;
    page.height = height;
    page.pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(pos),
                       data.begin() + static_cast<std::ptrdiff_t>(pos + size));
    return true;
}

RenderedDocument run_ghostscript(const std::string& document, const RenderRequest& request, bool keep_pages) {
    const int dpi = request.dpi;
    RenderedDocument result;
    TempDir dir;
    dir.write("document.ps", document);
    std::vector<std::string> command = {MOONLEAF_GHOSTSCRIPT, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE"};
    // An explicit sheet size takes precedence. Without one the paper is fixed to A4, unless the
    // request leaves the medium to the document, when neither option is passed.
    if (request.sheet_width_points > 0)
        command.insert(command.end(), {"-dDEVICEWIDTHPOINTS=" + std::to_string(request.sheet_width_points),
                                       "-dDEVICEHEIGHTPOINTS=" + std::to_string(request.sheet_length_points),
                                       "-dFIXEDMEDIA"});
    else if (!request.document_media)
        command.insert(command.end(), {"-sPAPERSIZE=a4", "-dFIXEDMEDIA"});
    command.insert(command.end(), {request.colour ? "-sDEVICE=ppmraw" : "-sDEVICE=pgmraw",
                                   "-r" + std::to_string(dpi), "-sOutputFile=page-%03d.pnm", "document.ps"});
    const RunResult run = run_command(command, "", dir.path().string());
    result.run.status = run.status;
    result.run.messages = run.out + run.err;
    // Pages are counted up to the first missing number, even after a failed run.
    for (int n = 1; fs::exists(dir.path() / page_file_name(n)); ++n) {
        result.run.pages = n;
        if (!keep_pages) continue;
        GrayPage page;
        page.dpi = dpi;
        if (!read_pgm(dir.read(page_file_name(n)), page)) {
            result.run.messages += "unreadable picture " + page_file_name(n) + "\n";
            // An unreadable picture makes a successful run fail with -1 but leaves an existing
            // error status alone. The page is still added below, so page n stays at index n - 1.
            result.run.status = result.run.status == 0 ? -1 : result.run.status;
        }
        result.pages.push_back(std::move(page));
    }
    return result;
}

}  // namespace

bool ghostscript_available() {
    const std::string program = MOONLEAF_GHOSTSCRIPT;
    return !program.empty() && program.find("NOTFOUND") == std::string::npos;
}

GhostscriptRun interpret_postscript(const std::string& document) {
    // Only the status, messages and page count are wanted, so a coarse 10 dpi keeps the pictures
    // small.
    return run_ghostscript(document, {.dpi = 10}, false).run;
}

RenderedDocument render_postscript(const std::string& document, int dpi) {
    return run_ghostscript(document, {.dpi = dpi}, true);
}

RenderedDocument render_postscript(const std::string& document, const RenderRequest& request) {
    return run_ghostscript(document, request, true);
}

ExtractedText extract_postscript_text(const std::string& document) {
    ExtractedText result;
    TempDir dir;
    dir.write("document.ps", document);
    const RunResult run = run_command({MOONLEAF_GHOSTSCRIPT, "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE",
                                       "-sPAPERSIZE=a4", "-dFIXEDMEDIA", "-sDEVICE=txtwrite",
                                       "-sOutputFile=text.txt", "document.ps"},
                                      "", dir.path().string());
    result.run.status = run.status;
    result.run.messages = run.out + run.err;
    // Without an output file the text stays as it was initialised, and the status and messages
    // have to explain why.
    if (fs::exists(dir.path() / "text.txt")) result.text = dir.read("text.txt");
    return result;
}

bool ps2pdf_available() {
    const std::string program = MOONLEAF_PS2PDF;
    // Ghostscript is needed as well, since the conversion uses it to count the pages of the PDF.
    return ghostscript_available() && !program.empty() && program.find("NOTFOUND") == std::string::npos;
}

PdfConversion convert_to_pdf(const std::string& document) {
    PdfConversion result;
    TempDir dir;
    dir.write("document.ps", document);
    const RunResult run = run_command({MOONLEAF_PS2PDF, "document.ps", "document.pdf"}, "", dir.path().string());
    result.status = run.status;
    result.messages = run.out + run.err;
    if (!fs::exists(dir.path() / "document.pdf")) return result;
    // A second run counts the pages. Under -dSAFER it may read the PDF only because the file is
    // permitted by name.
    const RunResult count = run_command({MOONLEAF_GHOSTSCRIPT, "-q", "-dSAFER", "--permit-file-read=document.pdf",
                                         "-dNODISPLAY", "-dBATCH", "-c",
                                         "(document.pdf) (r) file runpdfbegin pdfpagecount = quit"},
                                        "", dir.path().string());
    // The error text is added only when no count was printed; a successful count leaves the
    // conversion's messages unchanged.
    result.messages += count.out.empty() ? count.err : "";
    if (count.status == 0) result.pages = std::atoi(count.out.c_str());
    return result;
}

// Looks up the single pixel under the dot's centre. At 300 dpi on a portrait page 3508 pixels
// high, dot (100, 0) falls in column 100 and row 3507, the bottom row. A dot outside the picture
// counts as not dark.
bool GrayPage::dark_at(int x, int y, PageOrientation orientation) const {
    const double pixels_per_point = dpi / 72.0;
    // The dot's centre in points on the portrait sheet, y upwards: count's
    // transform the other way round.
    double px = (x + 0.5) * points_per_dot;
    double py = (y + 0.5) * points_per_dot;
    if (orientation == PageOrientation::landscape) {
        py = (x + 0.5) * points_per_dot;
        px = landscape_shift_points - (y + 0.5) * points_per_dot;
    }
    const int column = static_cast<int>(px * pixels_per_point);
    const int row = static_cast<int>(height - py * pixels_per_point);
    if (column < 0 || column >= width || row < 0 || row >= height) return false;
    // The weights add up to 100, so gray keeps its value. Pure red gives 30 * 255 / 100 = 76 and
    // is dark; pure green gives 150 and is not.
    const int v = channels == 1 ? at(column, row)
                                : (30 * at(column, row, 0) + 59 * at(column, row, 1) + 11 * at(column, row, 2)) / 100;
    return v < 128;
}

// Goes through every pixel of the page and assigns it by its centre, so a box smaller than a pixel
// may count none.
PixelCounts GrayPage::count(DotBox box, PageOrientation orientation) const {
    PixelCounts counts;
    const double pixels_per_point = dpi / 72.0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            // The pixel centre in points on the portrait sheet, y upwards.
            const double px = (column + 0.5) / pixels_per_point;
            const double py = (height - row - 0.5) / pixels_per_point;
            double x = px / points_per_dot;
            double y = py / points_per_dot;
            // On a landscape page x runs up the sheet and y runs from its right edge to the left:
            // a centre 354 points from the left has y = (594 - 354) / 0.24 = 1000.
            if (orientation == PageOrientation::landscape) {
                x = py / points_per_dot;
                y = (landscape_shift_points - px) / points_per_dot;
            }
            // The left and lower edges belong to the box, the right and upper ones do not, so
            // boxes that touch share no pixel.
            if (x < box.x || x >= box.x + box.w || y < box.y || y >= box.y + box.h) continue;
            // In colour, by the luminance that a printer without colour would print.
            const int v = channels == 1 ? at(column, row)
                                        : (30 * at(column, row, 0) + 59 * at(column, row, 1) + 11 * at(column, row, 2)) / 100;
            // Red is counted beside the brightness classes, not instead of them: (255, 0, 0) is
            // both red and dark. Dark, light and white alone add up to the total.
            if (channels == 3 && at(column, row, 0) > 150 && at(column, row, 1) < 90 && at(column, row, 2) < 90)
                ++counts.red;
            ++counts.total;
            if (v < 128) {
                ++counts.dark;
            } else if (v < 255) {
                ++counts.light;
            } else {
                ++counts.white;
            }
        }
    }
    return counts;
}

}  // namespace moonleaf::testing
