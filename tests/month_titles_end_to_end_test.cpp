// The month titles of every page form stand clear of what is under them: the
// weekday heads of the month and year pages, the column heads of the desk
// pages. Their descenders (p, y, g) are the lowest ink, and the text under
// them must begin lower still, on the default sheet and on every named one,
// as pdftotext gives the words' boxes of the PDF pages, as Ghostscript renders
// the PostScript pages, and as the PCL reader places the texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "pcl_reader.h"
#include "support/ghostscript.h"
#include "support/run_program.h"

namespace moonleaf {
namespace {

using testing::run_moonleaf;
using testing::RunResult;

struct Form {
    const char* name;
    std::vector<std::string> arguments;
    int titles;  // the month titles over grids or desk frames, all pages together
};

// September 2027 has five weeks of desk pages; "September" descends below
// the baseline, as all the months with p, y or g do.
const Form forms[] = {
    {"month pages", {"-y", "2027", "-m", "0"}, 12},
    {"year page", {"-y", "2027", "-m", "13"}, 12},
    {"week pages", {"-d", "0", "-y", "2027", "-m", "9"}, 9},
    {"two pages a week", {"-d", "3", "-y", "2027", "-m", "9"}, 10},
};

const char* const sheets[] = {nullptr, "A4", "A3", "Letter", "Legal"};

// A month's name and its year, as the titles write them.
const std::string title_words =
    "(January|February|March|April|May|June|July|August|September|October|November|December) +[0-9]{4}";
const std::regex title_text(title_words);

RunResult run_on(const Form& form, const char* mode, const char* sheet) {
    std::vector<std::string> words = {mode};
    words.insert(words.end(), form.arguments.begin(), form.arguments.end());
    testing::RunOptions options;
    if (sheet != nullptr) {
        words.insert(words.end(), {"-r", "paper.ini"});
        options.files = {{"paper.ini", std::string("Paper: ") + sheet + "\n"}};
    }
    return run_moonleaf(words, options);
}

std::string trace_of(const Form& form, const char* sheet) {
    return std::string(form.name) + " on " + (sheet != nullptr ? sheet : "the default sheet");
}

// --- PDF: the words' boxes as pdftotext gives them, y downwards in points.

struct Word {
    double x_min, y_min, x_max, y_max;
    std::string text;
};

std::vector<std::vector<Word>> pdf_words(const std::string& pdf) {
    testing::TempDir dir;
    dir.write("pages.pdf", pdf);
    const RunResult run = testing::run_command({MOONLEAF_PDFTOTEXT, "-bbox", "pages.pdf", "-"}, "",
                                               dir.path().string());
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<Word>> pages;
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    std::size_t at = 0;
    for (;;) {
        const std::size_t page = run.out.find("<page ", at);
        if (page == std::string::npos) break;
        const std::size_t end = std::min(run.out.find("</page>", page), run.out.size());
        std::vector<Word> words;
        const std::string text = run.out.substr(page, end - page);
        for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
            words.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4]),
                             (*it)[5]});
        pages.push_back(std::move(words));
        at = end;
    }
    return pages;
}

// A title is a month's name and its year, one word after the other on the
// line; its box is theirs together. Every word under it that begins within
// an em of its foot (the weekday heads, the column heads) begins below it.
int check_pdf_titles(const std::vector<Word>& words, int page) {
    int titles = 0;
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        const Word& month = words[i];
        const Word& year = words[i + 1];
        if (!std::regex_match(month.text + " " + year.text, title_text) || year.y_min != month.y_min) continue;
        const double em = month.y_max - month.y_min;
        if (em < 10) continue;  // the small calendars' titles, over no weekday heads
        ++titles;
        const double foot = std::max(month.y_max, year.y_max);
        int under = 0;
        const Word* highest = nullptr;
        for (const Word& w : words) {
            if (&w == &month || &w == &year || w.y_min <= month.y_min || w.y_min > foot + em) continue;
            ++under;
            if (highest == nullptr || w.y_min < highest->y_min) highest = &w;
        }
        if (highest != nullptr) {
            EXPECT_GT(highest->y_min, foot) << "page " << page << ": \"" << month.text << " " << year.text
                                            << "\" reaches down to " << foot << " pt, \"" << highest->text
                                            << "\" begins at " << highest->y_min << " pt";
        }
        EXPECT_GT(under, 0) << "page " << page << ": nothing under \"" << month.text << "\"";
    }
    return titles;
}

TEST(MonthTitles, ClearOfTheWordsUnderThemInPdf) {
    if (std::string(MOONLEAF_PDFTOTEXT).empty()) GTEST_SKIP() << "no pdftotext";
    for (const Form& form : forms) {
        for (const char* sheet : sheets) {
            SCOPED_TRACE(trace_of(form, sheet));
            const RunResult pdf = run_on(form, "-P", sheet);
            ASSERT_EQ(pdf.status, 0) << pdf.err;
            const std::vector<std::vector<Word>> pages = pdf_words(pdf.out);
            int titles = 0;
            for (std::size_t p = 0; p < pages.size(); ++p)
                titles += check_pdf_titles(pages[p], static_cast<int>(p + 1));
            EXPECT_EQ(titles, form.titles);
        }
    }
}

// --- PostScript: the ink of each title, and the ink of everything else, as
// Ghostscript renders the page with the titles and without them.

constexpr int dpi = 150;

// How a page's dots land on the rendered sheet: the page's own turn and
// shift, as its first lines set them.
struct PageFrame {
    bool landscape = false;
    double sheet_width = 0;  // points, of the turn's translation
    double shift_x = 0;      // points
    double shift_y = 0;
};

struct Title {
    int x, y;  // the baseline's start, in page dots
    int size;  // points
    std::string text;
};

struct PostScriptPage {
    PageFrame frame;
    std::vector<Title> titles;
};

std::vector<PostScriptPage> postscript_pages(const std::string& document) {
    static const std::regex turn(R"(^save ([0-9.]+) 0 translate 90 rotate\n)");
    static const std::regex shift(
        R"(^(?:save [0-9.]+ 0 translate 90 rotate\n|save )([-0-9.]+) ([-0-9.]+) translate\n)");
    // A font selection, or a text shown from a point, in the order written.
    static const std::regex shown(R"(([0-9]+) [01] SF|([0-9]+) ([0-9]+) m\s+\(([^)]*)\)S)");
    std::vector<PostScriptPage> pages;
    std::size_t at = document.find("\n%%Page: ");
    while (at != std::string::npos) {
        const std::size_t body = document.find('\n', at + 1) + 1;
        const std::size_t next = document.find("\n%%Page: ", body);
        const std::string text = document.substr(body, next == std::string::npos ? std::string::npos : next - body);
        PostScriptPage page;
        std::smatch m;
        if (std::regex_search(text, m, turn)) {
            page.frame.landscape = true;
            page.frame.sheet_width = std::stod(m[1]);
        }
        if (std::regex_search(text, m, shift)) {
            page.frame.shift_x = std::stod(m[1]);
            page.frame.shift_y = std::stod(m[2]);
        }
        int size = 12;  // each page begins with it
        for (auto it = std::sregex_iterator(text.begin(), text.end(), shown); it != std::sregex_iterator(); ++it) {
            if ((*it)[1].matched) {
                size = std::stoi((*it)[1]);
                continue;
            }
            const std::string shown_text = (*it)[4];
            if (std::regex_match(shown_text, title_text) && size > 8)
                page.titles.push_back({std::stoi((*it)[2]), std::stoi((*it)[3]), size, shown_text});
        }
        pages.push_back(std::move(page));
        at = next;
    }
    return pages;
}

bool ink_at(const testing::GrayPage& picture, const PageFrame& frame, int x, int y) {
    const double px = x * 0.24 + frame.shift_x;
    const double py = y * 0.24 + frame.shift_y;
    const double sheet_x = frame.landscape ? frame.sheet_width - py : px;
    const double sheet_y = frame.landscape ? px : py;
    const int column = static_cast<int>(sheet_x * dpi / 72);
    const int row = picture.height - 1 - static_cast<int>(sheet_y * dpi / 72);
    if (column < 0 || row < 0 || column >= picture.width || row >= picture.height) return false;
    return picture.at(column, row) < 128;
}

// The title's own ink is what the page shows with it and not without it,
// inside the box its letters can reach. Under its lowest dot of ink, and up
// to its baseline, nothing else is drawn in its columns.
void check_postscript_title(const testing::GrayPage& with, const testing::GrayPage& without, const PageFrame& frame,
                            const Title& title, int page) {
    constexpr int step = 300 / dpi;
    const int em = title.size * 300 / 72;
    const int right = title.x + static_cast<int>(title.text.size()) * em * 7 / 10;
    int left_ink = right, right_ink = title.x, lowest = title.y + em;
    for (int x = title.x - em / 10; x <= right; x += step)
        for (int y = title.y - em / 3; y <= title.y + em; y += step)
            if (ink_at(with, frame, x, y) && !ink_at(without, frame, x, y)) {
                left_ink = std::min(left_ink, x);
                right_ink = std::max(right_ink, x);
                lowest = std::min(lowest, y);
            }
    ASSERT_LE(left_ink, right_ink) << "page " << page << ": no ink of \"" << title.text << "\"";
    for (int x = left_ink; x <= right_ink; x += step)
        for (int y = lowest - step; y <= title.y; y += step)
            if (ink_at(without, frame, x, y)) {
                ADD_FAILURE() << "page " << page << ": \"" << title.text << "\" reaches down to " << lowest
                              << " dots, other ink at (" << x << ", " << y << ")";
                return;
            }
}

TEST(MonthTitles, ClearOfTheInkUnderThemInPostScript) {
    if (!testing::ghostscript_available()) GTEST_SKIP() << "no Ghostscript";
    for (const Form& form : forms) {
        for (const char* sheet : sheets) {
            SCOPED_TRACE(trace_of(form, sheet));
            const RunResult ps = run_on(form, "-p", sheet);
            ASSERT_EQ(ps.status, 0) << ps.err;
            const std::string untitled = std::regex_replace(ps.out, std::regex("\\(" + title_words + "\\)S"), "()S");
            const testing::RenderRequest request{.dpi = dpi, .document_media = true};
            const testing::RenderedDocument with = testing::render_postscript(ps.out, request);
            const testing::RenderedDocument without = testing::render_postscript(untitled, request);
            ASSERT_TRUE(with.run.clean()) << with.run.messages;
            const std::vector<PostScriptPage> pages = postscript_pages(ps.out);
            ASSERT_EQ(with.pages.size(), pages.size());
            ASSERT_EQ(without.pages.size(), pages.size());
            int titles = 0;
            for (std::size_t p = 0; p < pages.size(); ++p) {
                for (const Title& title : pages[p].titles)
                    check_postscript_title(with.pages[p], without.pages[p], pages[p].frame, title,
                                           static_cast<int>(p + 1));
                titles += static_cast<int>(pages[p].titles.size());
            }
            EXPECT_EQ(titles, form.titles);
        }
    }
}

// --- PCL: the printer sets the texts in its Helvetica, whose letters reach
// 0.718 em above the baseline and 0.207 em below it (y downwards here).

TEST(MonthTitles, ClearOfTheTextsUnderThemInPcl) {
    for (const Form& form : forms) {
        for (const char* sheet : sheets) {
            SCOPED_TRACE(trace_of(form, sheet));
            const RunResult pcl = run_on(form, "-l", sheet);
            ASSERT_EQ(pcl.status, 0) << pcl.err;
            const testing::PclDocument doc = testing::read_pcl(pcl.out, {.paint = false});
            ASSERT_TRUE(doc.ok()) << doc.error << " at byte " << doc.error_offset;
            int titles = 0;
            for (std::size_t p = 0; p < doc.pages.size(); ++p) {
                for (const testing::PclText& title : doc.pages[p].texts) {
                    if (!std::regex_match(title.text, title_text) || title.size <= 8) continue;
                    ++titles;
                    const double em = title.size * 300.0 / 72;
                    const double foot = title.y + 0.207 * em;
                    int under = 0;
                    const testing::PclText* highest = nullptr;
                    double highest_top = 0;
                    for (const testing::PclText& t : doc.pages[p].texts) {
                        if (t.y <= title.y || t.y > title.y + em) continue;
                        ++under;
                        const double top = t.y - 0.718 * t.size * 300.0 / 72;
                        if (highest == nullptr || top < highest_top) {
                            highest = &t;
                            highest_top = top;
                        }
                    }
                    if (highest != nullptr) {
                        EXPECT_GT(highest_top, foot) << "page " << p + 1 << ": \"" << title.text
                                                     << "\" reaches down to " << foot << ", \"" << highest->text
                                                     << "\" up to " << highest_top;
                    }
                    EXPECT_GT(under, 0) << "page " << p + 1 << ": nothing under \"" << title.text << "\"";
                }
            }
            EXPECT_EQ(titles, form.titles);
        }
    }
}

}  // namespace
}  // namespace moonleaf
