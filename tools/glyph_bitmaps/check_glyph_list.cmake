# Reruns the glyph generator into a scratch file and compares it byte for byte
# with the committed src/glyphs/glyph_list.h. Run by ctest (see CMakeLists.txt):
# prints "SKIPPED: reason" when the comparison cannot be made here.
#   -DRENDERER=path of render_glyphs (empty: not built)  -DOPTIONS=its options, "|"-separated
#   -DFONT=the font file  -DCOMMITTED=the committed list  -DGENERATED=the scratch file
if(RENDERER STREQUAL "")
  message("SKIPPED: the glyph generator was not built: FreeType (libfreetype-dev) or zlib (zlib1g-dev) "
          "was not found when the build was configured")
  return()
endif()
if(NOT EXISTS "${FONT}")
  message("SKIPPED: the font ${FONT} is not installed (Debian package fonts-noto-cjk)")
  return()
endif()

string(REPLACE "|" ";" options "${OPTIONS}")
file(REMOVE "${GENERATED}")
execute_process(COMMAND "${RENDERER}" ${options} --header "${GENERATED}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "render_glyphs failed (${status})")
endif()

# The header records the font package and FreeType version it was made with;
# with others the bitmaps may rightly differ, so that is no failure.
foreach(what "package: " "Rendering: FreeType ")
  file(STRINGS "${COMMITTED}" committed_line REGEX "^// +${what}" LIMIT_COUNT 1)
  file(STRINGS "${GENERATED}" generated_line REGEX "^// +${what}" LIMIT_COUNT 1)
  string(REGEX MATCH "${what}[^ ,]+( [^ ,]+)?" committed_version "${committed_line}")
  string(REGEX MATCH "${what}[^ ,]+( [^ ,]+)?" generated_version "${generated_line}")
  if(NOT committed_version STREQUAL generated_version)
    message("SKIPPED: the committed list was made with '${committed_version}', "
            "this machine has '${generated_version}' (reconfigure after installing the font)")
    return()
  endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${COMMITTED}" "${GENERATED}" RESULT_VARIABLE differ)
if(differ EQUAL 0)
  file(REMOVE "${GENERATED}")
  return()
endif()
find_program(DIFF diff)
if(DIFF)
  execute_process(COMMAND "${DIFF}" -u "${COMMITTED}" "${GENERATED}" OUTPUT_VARIABLE difference)
  string(SUBSTRING "${difference}" 0 4000 difference)
  message("${difference}")
endif()
message(FATAL_ERROR "${COMMITTED} is not what the generator writes now (its output is in ${GENERATED}); "
                    "see tools/glyph_bitmaps/README.md")
