# korvane_library(NAME DIR [QT] DEPS ...): a static library made of every *.cpp directly in DIR.
# New source files in DIR are picked up at the next build (CONFIGURE_DEPENDS).
function(korvane_library name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
  # A layer with no sources yet still gives a target, so the layers above can link it.
  set(_anchor ${CMAKE_CURRENT_BINARY_DIR}/${name}_anchor.cpp)
  if(NOT EXISTS ${_anchor})
    file(WRITE ${_anchor} "// anchor of ${name}\n")
  endif()
  add_library(${name} STATIC ${_src} ${_anchor})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# korvane_subdirs(): add_subdirectory for every direct subfolder holding a CMakeLists.txt.
function(korvane_subdirs)
  file(GLOB _children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_c ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_c} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_c}/CMakeLists.txt)
      add_subdirectory(${_c})
    endif()
  endforeach()
endfunction()

# korvane_test_dir(NAME DIR DEPS ...): one GoogleTest executable of every *.cpp in DIR, its tests
# registered with CTest one by one; widget tests run on the offscreen platform.
function(korvane_test_dir name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  if(NOT _src)
    return()
  endif()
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
