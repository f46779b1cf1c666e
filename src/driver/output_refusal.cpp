#include "driver/output_refusal.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "fonts/font_name.h"

namespace moonleaf {

std::optional<RunEnd> refused_output(const RunSettings& settings, const std::vector<InputFile>& inputs,
                                     Platform& platform, const Diagnostics& diagnostics) {
    const std::optional<std::string>& path = settings.output_path;
    if (!path) {
        if (!platform.standard_output_was_closed()) return std::nullopt;
        return failure(diagnostics, std::string("cannot write standard output: ") + std::strerror(EBADF));
    }
    const std::optional<FileIdentity> named = platform.file_identity(*path);
    if (!named) return std::nullopt;  // a new file
    for (const InputFile& input : inputs) {
        if (input.identity == *named)
            return failure(diagnostics, "-o " + *path + " is " + input.path +
                                            ", read by this run; refusing to overwrite it");
    }
    // Only the pages read the font, but the file named as one is no output
    // in any mode: the file itself, without the face a collection is named
    // with (f.ttc:1, f.ttc:Noto Sans CJK TC), as the pages would read it.
    const std::optional<std::string>& font = settings.font_name;
    if (!font) return std::nullopt;
    std::optional<FileIdentity> font_file = platform.file_identity(*font);
    if (!font_file) {
        if (const std::optional<NamedFace> face = named_face(*font)) font_file = platform.file_identity(face->file);
    }
    if (font_file == named)
        return failure(diagnostics, "-o " + *path + " is the font " + *font + "; refusing to overwrite it");
    return std::nullopt;
}

}  // namespace moonleaf
