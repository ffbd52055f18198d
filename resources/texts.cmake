# The structures and captions texts, joined from their per-table fragments by korvane_mktexts.
foreach(_kind Structures Captions)
  string(TOLOWER ${_kind} _folder)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${_kind}NBA2K10.txt)
  file(GLOB _fragments CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/texts/${_folder}/*.txt)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:korvane_mktexts> ${_out} ${CMAKE_CURRENT_SOURCE_DIR}/texts/${_folder}
    DEPENDS korvane_mktexts ${_fragments}
    COMMENT "Joining the ${_folder} text fragments"
    VERBATIM)
  list(APPEND KORVANE_RESOURCE_FILES ${_out})
  list(APPEND KORVANE_RESOURCE_DEPENDS ${_out})
endforeach()
