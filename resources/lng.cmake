# The language document, copied unchanged into the resources.
set(_lng_out ${CMAKE_CURRENT_BINARY_DIR}/English.lng)
add_custom_command(OUTPUT ${_lng_out}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/English.lng ${_lng_out}
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/English.lng VERBATIM)
list(APPEND KORVANE_RESOURCE_FILES ${_lng_out})
list(APPEND KORVANE_RESOURCE_DEPENDS ${_lng_out})
