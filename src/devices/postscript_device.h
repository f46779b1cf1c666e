#pragma once

#include "base/output_writer.h"
#include "devices/drawing_device.h"

namespace moonleaf {

// The PostScript device: a level 1 document with structuring comments,
// written through the run's writer.
class PostScriptDevice final : public DrawingDevice {
public:
    PostScriptDevice(OutputWriter& out, const PageSetup& page);

    void move_to(int x, int y) override;
    void fill_box(int x, int y, int w, int h) override;
    void shade_box(int x, int y, int w, int h) override;
    void show_glyphs(GlyphString glyphs) override;
    // The text goes out as a PostScript string: backslash and parentheses
    // escaped, control bytes as blanks.
    void draw_text(int x, int y, TextLook look, std::string_view text) override;
    void begin_document(const DocumentInfo& document) override;
    void end_document() override;
    void begin_page(Orientation orientation) override;
    void end_page() override;

    int page_count() const { return page_count_; }  // pages begun so far

private:
    void box(int x, int y, int w, int h, char procedure);

    OutputWriter* figure_output() override { return &out_; }

    OutputWriter& out_;
    PageSetup page_;
    int page_count_ = 0;
};

// Prolog lines that re-encode Helvetica to ISO Latin-1, for documents whose
// texts need it (DocumentInfo::latin1_text); other documents keep the
// standard encoding and their bytes.
void write_latin1_helvetica(OutputWriter& out);

}  // namespace moonleaf
