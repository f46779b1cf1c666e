// Named sheets: the documents ask for them, Ghostscript and the PCL reader
// lay the pages out on them, and the month grid of the two documents stands
// at the same dots of the sheet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::PclDocument;
using testing::read_pcl;
using testing::run_moonleaf;
using testing::RunResult;

struct Sheet {
    const char* key;  // as a resource file may write it
    int pcl_code;
    int width;        // dots at 300 dpi
    int length;
    const char* media;  // the structuring comment
    const char* request;
};

constexpr Sheet sheets[] = {
    {"A4", 26, 2480, 3508, "%%DocumentMedia: A4 595 842 0 () ()\n", "/PageSize[595 842]put setpagedevice"},
    {"a3", 27, 3508, 4961, "%%DocumentMedia: A3 842 1191 0 () ()\n", "/PageSize[842 1191]put setpagedevice"},
    {"Letter", 2, 2550, 3300, "%%DocumentMedia: Letter 612 792 0 () ()\n", "/PageSize[612 792]put setpagedevice"},
    {"LEGAL", 3, 2550, 4200, "%%DocumentMedia: Legal 612 1008 0 () ()\n", "/PageSize[612 1008]put setpagedevice"},
};

RunResult run_on_sheet(const Sheet& sheet, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = arguments;
    words.insert(words.end(), {"-r", "paper.ini"});
    testing::RunOptions options;
    options.files = {{"paper.ini", std::string("Paper: ") + sheet.key + "\n"}};
    return run_moonleaf(words, options);
}

// A page as dots in its own orientation, top row first.
struct InkPage {
    int width;
    int height;
    std::function<bool(int, int)> ink;
};

// The middles of the runs of columns (vertical) or rows that hold at least
// `least` inked dots: the lines of a ruled grid, 2 dots thick.
std::vector<int> long_lines(const InkPage& page, bool vertical, int least) {
    const int across = vertical ? page.width : page.height;
    const int along = vertical ? page.height : page.width;
    std::vector<int> middles;
    int run_start = -1;
    for (int i = 0; i <= across; ++i) {
        int count = 0;
        for (int j = 0; i < across && j < along && count < least; ++j)
            count += (vertical ? page.ink(i, j) : page.ink(j, i)) ? 1 : 0;
        if (i < across && count >= least) {
            if (run_start < 0) run_start = i;
        } else if (run_start >= 0) {
            middles.push_back((run_start + i - 1) / 2);
            run_start = -1;
        }
    }
    return middles;
}

void expect_same_lines(const std::vector<int>& postscript, const std::vector<int>& pcl, const std::string& what) {
    ASSERT_EQ(postscript.size(), pcl.size()) << what;
    ASSERT_FALSE(pcl.empty()) << what;
    for (std::size_t i = 0; i < pcl.size(); ++i)
        EXPECT_LE(std::abs(postscript[i] - pcl[i]), 2) << what << ", line " << i << ": PostScript at "
                                                        << postscript[i] << ", PCL at " << pcl[i];
}

TEST(PaperSizes, EachNamedSheetIsAskedForAndTheGridsOfBothPrintersCoincide) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const Sheet& sheet : sheets) {
        SCOPED_TRACE(sheet.key);
        const RunResult ps = run_on_sheet(sheet, {"-p", "-y", "2027", "-m", "5"});
        ASSERT_EQ(ps.status, 0) << ps.err;
        EXPECT_NE(ps.out.find(sheet.media), std::string::npos);
        EXPECT_NE(ps.out.find(sheet.request), std::string::npos);
        const testing::RenderedDocument rendered =
            testing::render_postscript(ps.out, {.dpi = 300, .document_media = true});
        ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
        ASSERT_EQ(rendered.pages.size(), 1u);
        const testing::GrayPage& sheet_picture = rendered.pages[0];
        // Ghostscript rounds the sheet's points to whole pixels.
        EXPECT_LE(std::abs(sheet_picture.width - sheet.width), 2);
        EXPECT_LE(std::abs(sheet_picture.height - sheet.length), 2);

        const RunResult pcl = run_on_sheet(sheet, {"-l", "-y", "2027", "-m", "5"});
        ASSERT_EQ(pcl.status, 0) << pcl.err;
        const PclDocument doc = read_pcl(pcl.out);
        ASSERT_TRUE(doc.ok()) << doc.error;
        ASSERT_EQ(doc.page_count(), 1u);
        const testing::PclPage& page = doc.pages[0];
        EXPECT_EQ(page.paper_code, sheet.pcl_code);
        EXPECT_EQ(page.off_page_dots, 0);
        ASSERT_EQ(page.width, sheet.length);  // landscape
        ASSERT_EQ(page.height, sheet.width);

        // The PostScript page is rendered on the portrait sheet: its column
        // x is the sheet's row from the bottom.
        const InkPage postscript_page{sheet_picture.height, sheet_picture.width, [&](int x, int y) {
                                          return sheet_picture.at(y, sheet_picture.height - 1 - x) < 128;
                                      }};
        const InkPage pcl_page{page.width, page.height,
                               [&](int x, int y) { return page.dots[static_cast<std::size_t>(y * page.width + x)] ==
                                                          testing::PclDot::black; }};
        expect_same_lines(long_lines(postscript_page, true, 1500), long_lines(pcl_page, true, 1500), "columns");
        expect_same_lines(long_lines(postscript_page, false, 2500), long_lines(pcl_page, false, 2500), "rows");
        // Centred along the long edge: the grid's ends as far from both edges, within a dot or two.
        const std::vector<int> columns = long_lines(pcl_page, true, 1500);
        ASSERT_EQ(columns.size(), 8u);
        const int ps_default_left = 300;  // the month page's origin on the default sheet
        const int ps_default_right = 3507 - (300 + 7 * 416);
        EXPECT_LE(std::abs((columns.front() - (sheet.length - 1 - columns.back())) -
                           (ps_default_left - ps_default_right)),
                  3);
    }
}

// Portrait pages, on the two sheets whose logical pages stand differently.
TEST(PaperSizes, PortraitDeskPagesCoincideToo) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const Sheet& sheet : {sheets[0], sheets[2]}) {
        SCOPED_TRACE(sheet.key);
        const RunResult ps = run_on_sheet(sheet, {"-p", "-d", "2", "-y", "2027", "-m", "2"});
        ASSERT_EQ(ps.status, 0) << ps.err;
        const testing::RenderedDocument rendered =
            testing::render_postscript(ps.out, {.dpi = 300, .document_media = true});
        ASSERT_TRUE(rendered.run.clean()) << rendered.run.messages;
        const RunResult pcl = run_on_sheet(sheet, {"-l", "-d", "2", "-y", "2027", "-m", "2"});
        const PclDocument doc = read_pcl(pcl.out);
        ASSERT_TRUE(doc.ok()) << doc.error;
        ASSERT_EQ(doc.page_count(), rendered.pages.size());
        const testing::GrayPage& picture = rendered.pages[0];
        const testing::PclPage& page = doc.pages[0];
        EXPECT_FALSE(page.landscape);
        EXPECT_EQ(page.off_page_dots, 0);
        const InkPage postscript_page{picture.width, picture.height,
                                      [&](int x, int y) { return picture.at(x, y) < 128; }};
        const InkPage pcl_page{page.width, page.height,
                               [&](int x, int y) { return page.dots[static_cast<std::size_t>(y * page.width + x)] ==
                                                          testing::PclDot::black; }};
        // The desk frame is ruled across: its lines' rows, and where each begins.
        const std::vector<int> rows = long_lines(pcl_page, false, 1000);
        expect_same_lines(long_lines(postscript_page, false, 1000), rows, "rows");
        const auto first_ink = [](const InkPage& p, int row) {
            int x = 0;
            while (x < p.width && !p.ink(x, row)) ++x;
            return x;
        };
        std::vector<int> ps_starts, pcl_starts;
        for (const int row : rows) {
            ps_starts.push_back(first_ink(postscript_page, row));
            pcl_starts.push_back(first_ink(pcl_page, row));
        }
        expect_same_lines(ps_starts, pcl_starts, "line starts");
    }
}

// The PDF stamps the moment of the run: fixed, so that two runs may be compared.
RunResult run_with(const std::string& ini, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = arguments;
    words.insert(words.end(), {"-r", "sheet.ini"});
    testing::RunOptions options;
    options.files = {{"sheet.ini", ini}};
    options.environment = {{"SOURCE_DATE_EPOCH", "1798761600"}};
    return run_moonleaf(words, options);
}

// The first and last long line of each direction: the month grid's edges,
// rows counted from the top.
struct GridEdges {
    int left, right, top, bottom;
};

GridEdges grid_edges(const InkPage& page) {
    const std::vector<int> columns = long_lines(page, true, 1500);
    const std::vector<int> rows = long_lines(page, false, 2500);
    if (columns.size() != 8u || rows.size() < 2u) {
        ADD_FAILURE() << columns.size() << " columns, " << rows.size() << " rows";
        return {};
    }
    return {columns.front(), columns.back(), rows.front(), rows.back()};
}

// A landscape PostScript or PDF page rendered on its portrait sheet: its x is
// the sheet's row from the bottom.
InkPage landscape_of(const testing::GrayPage& picture) {
    return {picture.height, picture.width,
            [&picture](int x, int y) { return picture.at(y, picture.height - 1 - x) < 128; }};
}

// A landscape page rendered upright, as a PDF page that turns itself.
InkPage upright_of(const testing::GrayPage& picture) {
    return {picture.width, picture.height, [&picture](int x, int y) { return picture.at(x, y) < 128; }};
}

InkPage pcl_ink(const testing::PclPage& page) {
    return {page.width, page.height, [&page](int x, int y) {
                return page.dots[static_cast<std::size_t>(y * page.width + x)] == testing::PclDot::black;
            }};
}

// Sizes after a name make a sheet of their own: no document asks for the named
// sheet (nor for any by name), the PDF pages are of the sizes, and the month
// page stands on the sheet as centred as on the default one, at the same dots
// in PostScript, PCL and PDF.
TEST(PaperSizes, SizesAfterANameMakeASheetThePagesAreCentredOn) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    const std::string ini = "Paper: A3\nml.pw: 3300\nml.pl: 5100\n";  // 11 x 17 inches
    const int width = 3300, length = 5100;
    const auto month = [](const char* mode) { return std::vector<std::string>{mode, "-y", "2027", "-m", "5"}; };

    const RunResult ps = run_with(ini, month("-p"));
    ASSERT_EQ(ps.status, 0) << ps.err;
    EXPECT_TRUE(ps.out.starts_with("%!PS-Adobe-2.0\n"));
    EXPECT_EQ(ps.out.find("%%DocumentMedia"), std::string::npos);
    EXPECT_EQ(ps.out.find("setpagedevice"), std::string::npos);
    const testing::RenderedDocument on_sheet = testing::render_postscript(
        ps.out, {.dpi = 300, .sheet_width_points = width * 72 / 300, .sheet_length_points = length * 72 / 300});
    ASSERT_TRUE(on_sheet.run.clean()) << on_sheet.run.messages;
    ASSERT_EQ(on_sheet.pages.size(), 1u);
    const GridEdges custom = grid_edges(landscape_of(on_sheet.pages[0]));

    // On the default sheet, rendered on A4: the landscape page's top is 2475
    // dots above its bottom, the short side of the sheet it is laid out for.
    const RunResult plain = run_moonleaf(month("-p"));
    const testing::RenderedDocument on_default = testing::render_postscript(plain.out, {.dpi = 300});
    ASSERT_TRUE(on_default.run.clean()) << on_default.run.messages;
    const GridEdges usual = grid_edges(landscape_of(on_default.pages[0]));
    // The margins either side differ as much as there: each grew by half of
    // what the sheet is larger.
    EXPECT_LE(std::abs((custom.left - (length - 1 - custom.right)) - (usual.left - (3507 - 1 - usual.right))), 3);
    EXPECT_LE(std::abs((custom.top - (width - 1 - custom.bottom)) - (usual.top - (2475 - 1 - usual.bottom))), 3);
    EXPECT_LE(std::abs(custom.left - usual.left - (length - 3507) / 2), 3);
    EXPECT_LE(std::abs(custom.top - usual.top - (width - 2475) / 2), 3);

    const RunResult pcl = run_with(ini, month("-l"));
    ASSERT_EQ(pcl.status, 0) << pcl.err;
    EXPECT_EQ(pcl.out.find("\x1b&l27A"), std::string::npos);
    const PclDocument doc = read_pcl(pcl.out, {.paper_width = width, .paper_length = length});
    ASSERT_TRUE(doc.ok()) << doc.error;
    ASSERT_EQ(doc.page_count(), 1u);
    EXPECT_EQ(doc.pages[0].paper_code, 0);
    EXPECT_EQ(doc.pages[0].off_page_dots, 0);
    const InkPage pcl_page = pcl_ink(doc.pages[0]);
    const InkPage ps_page = landscape_of(on_sheet.pages[0]);
    expect_same_lines(long_lines(ps_page, true, 1500), long_lines(pcl_page, true, 1500), "PCL columns");
    expect_same_lines(long_lines(ps_page, false, 2500), long_lines(pcl_page, false, 2500), "PCL rows");

    const RunResult pdf = run_with(ini, month("-P"));
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_NE(pdf.out.find("/MediaBox[0 0 792 1224]"), std::string::npos);
    const testing::RenderedDocument pdf_pages = testing::render_postscript(pdf.out, {.dpi = 300, .document_media = true});
    ASSERT_TRUE(pdf_pages.run.clean()) << pdf_pages.run.messages;
    ASSERT_EQ(pdf_pages.pages.size(), 1u);
    // The landscape page turns itself upright on the sheet of the sizes.
    EXPECT_LE(std::abs(pdf_pages.pages[0].width - length), 2);
    EXPECT_LE(std::abs(pdf_pages.pages[0].height - width), 2);
    const InkPage pdf_page = upright_of(pdf_pages.pages[0]);
    expect_same_lines(long_lines(ps_page, true, 1500), long_lines(pdf_page, true, 1500), "PDF columns");
    expect_same_lines(long_lines(ps_page, false, 2500), long_lines(pdf_page, false, 2500), "PDF rows");
}

// A name after sizes names the sheet: the documents are those of the name alone.
TEST(PaperSizes, ANameAfterSizesNamesTheSheet) {
    for (const char* mode : {"-p", "-l", "-P"}) {
        SCOPED_TRACE(mode);
        const RunResult named = run_with("Paper: Letter\n", {mode, "-y", "2027", "-m", "5"});
        const RunResult after = run_with("ml.pw: 3300\nml.pl: 5100\nPaper: Letter\n", {mode, "-y", "2027", "-m", "5"});
        ASSERT_EQ(after.status, 0) << after.err;
        EXPECT_EQ(after.out, named.out);
    }
}

// Without a named sheet the documents name none: they are what they were.
TEST(PaperSizes, UnnamedSheetAsksForNothing) {
    const RunResult ps = run_moonleaf({"-p", "-y", "2027", "-m", "5"});
    EXPECT_EQ(ps.out.find("%%DocumentMedia"), std::string::npos);
    EXPECT_EQ(ps.out.find("setpagedevice"), std::string::npos);
    EXPECT_TRUE(ps.out.starts_with("%!PS-Adobe-2.0\n"));
    const RunResult pcl = run_moonleaf({"-l", "-y", "2027", "-m", "5"});
    EXPECT_EQ(pcl.out.find("\x1b&l26A"), std::string::npos);
    EXPECT_EQ(read_pcl(pcl.out).pages.at(0).paper_code, 0);
}

}  // namespace
}  // namespace moonleaf
