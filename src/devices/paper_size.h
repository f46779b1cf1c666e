// The sheets a run can name: their sizes for PostScript and for the dot
// counts of the pages, and how an HP LaserJet places its logical page on them.
#pragma once

#include <string_view>

namespace moonleaf {

struct PaperSize {
    std::string_view name;  // as the resource key and the structuring comments write it
    int width_points;       // the portrait sheet, in PostScript points
    int length_points;
    int width;              // the same in dots (1/300 inch)
    int length;
    int pcl_code;           // the number of the PCL page-size command, ESC &l#A
    // Dots from the sheet's left edge to the PCL logical page, whose left edge
    // is where x = 0 lies: 1/4 inch on portrait Letter and Legal, a little less
    // on the metric sheets and on every landscape page.
    int pcl_portrait_offset;
    int pcl_landscape_offset;
};

inline constexpr PaperSize paper_sizes[] = {
    {"A4", 595, 842, 2480, 3508, 26, 71, 59},
    {"A3", 842, 1191, 3508, 4961, 27, 71, 59},
    {"Letter", 612, 792, 2550, 3300, 2, 75, 60},
    {"Legal", 612, 1008, 2550, 4200, 3, 75, 60},
};

// The sheet of the name, in any case; null for no sheet of ours.
const PaperSize* paper_of_name(std::string_view name);

// The sheet the pages are printed on, portrait, in dots: a named one, which
// the documents ask the printer for, or one of sizes alone, which they do not
// name (the printer keeps the sheet it holds). The default is the sheet the
// pages' positions are laid out for; on any other the pages stand centred.
struct Sheet {
    const PaperSize* name = nullptr;
    int width = 2475;
    int length = 3507;
};

inline constexpr Sheet layout_sheet{};

constexpr Sheet named_sheet(const PaperSize& paper) { return {&paper, paper.width, paper.length}; }

}  // namespace moonleaf
