# The built-in grammar table "GRAMMAR", compiled by gramgen from RADU.grm. The front end numbers
# symbols, rules and table sizes as below, so the build fails when the grammar gives others.
set(_grammar ${CMAKE_CURRENT_BINARY_DIR}/GRAMMAR)
add_custom_command(
  OUTPUT ${_grammar}
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:gramgen> ${CMAKE_CURRENT_SOURCE_DIR}/RADU.grm -o ${_grammar}
          --expect-symbols 69 --expect-sets 56 --expect-rules 59 --expect-dfa 90 --expect-lalr 111
  DEPENDS gramgen ${CMAKE_CURRENT_SOURCE_DIR}/RADU.grm
  COMMENT "Compiling the RADU grammar table"
  VERBATIM)
list(APPEND KORVANE_RESOURCE_FILES ${_grammar})
list(APPEND KORVANE_RESOURCE_DEPENDS ${_grammar})

# The calculator sample grammar compiled by us, for the tests that hold it against the table the
# format's own builder made (tests/data/gold/Calculator.cgt). Not a resource.
set(KORVANE_CALCULATOR_TABLE ${CMAKE_CURRENT_BINARY_DIR}/testdata/Calculator.cgt
    CACHE INTERNAL "Calculator.grm compiled by gramgen")
add_custom_command(
  OUTPUT ${KORVANE_CALCULATOR_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/testdata
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:gramgen> ${PROJECT_SOURCE_DIR}/tests/data/gold/Calculator.grm -o ${KORVANE_CALCULATOR_TABLE}
          --expect-symbols 15 --expect-sets 11 --expect-rules 11 --expect-dfa 14 --expect-lalr 20
  DEPENDS gramgen ${PROJECT_SOURCE_DIR}/tests/data/gold/Calculator.grm
  COMMENT "Compiling the calculator sample grammar table"
  VERBATIM)
add_custom_target(korvane_calculator_table ALL DEPENDS ${KORVANE_CALCULATOR_TABLE})
