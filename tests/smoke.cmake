# The real program under Xvfb.
find_program(XVFB_RUN xvfb-run)
if(TARGET korvane AND XVFB_RUN)
  add_test(NAME smoke.StartsUnderXvfbAndWritesItsTexts
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/smoke/run_smoke.sh $<TARGET_FILE:korvane>)
  set_tests_properties(smoke.StartsUnderXvfbAndWritesItsTexts PROPERTIES TIMEOUT 120)
endif()
