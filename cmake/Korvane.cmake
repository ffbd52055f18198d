# korvane_library(NAME DIR DEPS ...): a static library made of every *.cpp directly in DIR.
# New source files in DIR are picked up at the next build (CONFIGURE_DEPENDS).
function(korvane_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# korvane_test_dir(NAME DIR DEPS ...): one GoogleTest executable of every *.cpp in DIR, its tests
# registered with CTest one by one; widget tests run on the offscreen platform.
function(korvane_test_dir name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  add_executable(${name} ${_src})
  korvane_sanitizer_defaults(${name})
  target_link_libraries(${name} PRIVATE korvane_test_support ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               TIMEOUT 300)
endfunction()

# In a sanitizer build every executable carries the leak suppressions of cmake/SanitizerDefaults.cpp.
function(korvane_sanitizer_defaults target)
  if(KORVANE_SANITIZE OR KORVANE_FUZZ)
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/SanitizerDefaults.cpp)
  endif()
endfunction()
