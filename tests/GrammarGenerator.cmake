# The generator's tests read and compare tables with the generator's own library, and need the
# calculator table that resources/grammar.cmake compiles.
if(TARGET test_tools)
  target_link_libraries(test_tools PRIVATE korvane_gramgen korvane_grammar)
  target_compile_definitions(test_tools PRIVATE KORVANE_CALCULATOR_TABLE="${KORVANE_CALCULATOR_TABLE}")
  add_dependencies(test_tools korvane_calculator_table gramgen)
endif()
