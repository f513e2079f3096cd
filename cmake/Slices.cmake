# Translation units generated from one source per sliced type list (registry/list_slices.h). The
# source is configured once per part with @PART@ set to the part's index; the number of parts is
# read from the constant NAME in HEADER (`inline constexpr std::size_t NAME = N;`), so the header
# stays the one place that says it.
function(brevane_sliced_sources out source header name)
  file(STRINGS ${header} line REGEX "${name} = [0-9]+;")
  string(REGEX MATCH "${name} = ([0-9]+)" _ "${line}")
  set(parts ${CMAKE_MATCH_1})
  if(NOT parts)
    message(FATAL_ERROR "${header} does not say ${name} = N;")
  endif()
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header} ${source})
  get_filename_component(stem ${source} NAME_WE)
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${source})
  get_filename_component(reldir ${rel} DIRECTORY)
  set(result)
  math(EXPR last "${parts} - 1")
  foreach(PART RANGE ${last})
    set(generated ${CMAKE_BINARY_DIR}/sliced/${reldir}/${stem}_${PART}.cpp)
    configure_file(${source} ${generated} @ONLY)
    list(APPEND result ${generated})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()
