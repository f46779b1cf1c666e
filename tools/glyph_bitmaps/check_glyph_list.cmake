# Reruns the glyph generator into a scratch folder and compares what it writes
# byte for byte with the committed src/glyphs/glyph_list.h and
# src/glyphs/glyph_bitmap_list.h. Run by ctest (see CMakeLists.txt): prints
# "SKIPPED: reason" when the comparison cannot be made here.
#   -DRENDERER=path of render_glyphs (empty: not built)  -DOPTIONS=its options, "|"-separated
#   -DFONT=the font file  -DCOMMITTED=the folder of the committed files  -DGENERATED=the scratch folder
if(RENDERER STREQUAL "")
  message("SKIPPED: the glyph generator was not built: FreeType (libfreetype-dev) or zlib (zlib1g-dev) "
          "was not found when the build was configured")
  return()
endif()
if(NOT EXISTS "${FONT}")
  message("SKIPPED: the font ${FONT} is not installed (Debian package fonts-noto-cjk)")
  return()
endif()

set(files glyph_list.h glyph_bitmap_list.h)
string(REPLACE "|" ";" options "${OPTIONS}")
file(REMOVE_RECURSE "${GENERATED}")
file(MAKE_DIRECTORY "${GENERATED}")
execute_process(COMMAND "${RENDERER}" ${options} --list "${GENERATED}/glyph_list.h"
                        --bitmaps "${GENERATED}/glyph_bitmap_list.h" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "render_glyphs failed (${status})")
endif()

# The bitmaps record the font package and FreeType version they were made
# with; with others they may rightly differ, so that is no failure.
foreach(what "package: " "Rendering: FreeType ")
  file(STRINGS "${COMMITTED}/glyph_bitmap_list.h" committed_line REGEX "^// +${what}" LIMIT_COUNT 1)
  file(STRINGS "${GENERATED}/glyph_bitmap_list.h" generated_line REGEX "^// +${what}" LIMIT_COUNT 1)
  string(REGEX MATCH "${what}[^ ,]+( [^ ,]+)?" committed_version "${committed_line}")
  string(REGEX MATCH "${what}[^ ,]+( [^ ,]+)?" generated_version "${generated_line}")
  if(NOT committed_version STREQUAL generated_version)
    message("SKIPPED: the committed bitmaps were made with '${committed_version}', "
            "this machine has '${generated_version}' (reconfigure after installing the font)")
    return()
  endif()
endforeach()

set(differing "")
find_program(DIFF diff)
foreach(name ${files})
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${COMMITTED}/${name}" "${GENERATED}/${name}"
                  RESULT_VARIABLE differ)
  if(differ EQUAL 0)
    continue()
  endif()
  list(APPEND differing "${COMMITTED}/${name}")
  if(DIFF)
    execute_process(COMMAND "${DIFF}" -u "${COMMITTED}/${name}" "${GENERATED}/${name}" OUTPUT_VARIABLE difference)
    string(SUBSTRING "${difference}" 0 4000 difference)
    message("${difference}")
  endif()
endforeach()
if(differing STREQUAL "")
  file(REMOVE_RECURSE "${GENERATED}")
  return()
endif()
string(REPLACE ";" " and " differing "${differing}")
message(FATAL_ERROR "${differing}: not what the generator writes now (its output is in ${GENERATED}); "
                    "see tools/glyph_bitmaps/README.md")
