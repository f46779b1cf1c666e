# The committed table is what make_sky_table writes today, byte for byte:
#   cmake -DTOOL=make_sky_table -DCOMMITTED=src/sky/sky_instants_table.cpp -DMADE=FILE -P check_table.cmake
# A change to the computation of the instants, or to ERFA, fails here until
# the table is remade (cmake --build build --target sky_table).
execute_process(COMMAND ${TOOL} ${MADE} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_sky_table failed (${status})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${MADE} ${COMMITTED} RESULT_VARIABLE differs)
file(REMOVE ${MADE})
if(differs)
  message(FATAL_ERROR "${COMMITTED} is not what make_sky_table writes: remake it with cmake --build build --target sky_table")
endif()
