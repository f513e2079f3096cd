# brevane_test_paths(<target> NAME=VALUE ...): the target's code reads each NAME (one of those in
# tests/support/test_paths.h) as a C string. The values go into one generated source file of the
# target; the compile lines of its other files carry only the names, which are the same in every
# checkout, so the compiler cache serves a fresh clone too.
function(brevane_test_paths target)
  set(values "")
  foreach(pair ${ARGN})
    string(FIND "${pair}" "=" eq)
    string(SUBSTRING "${pair}" 0 ${eq} name)
    math(EXPR start "${eq} + 1")
    string(SUBSTRING "${pair}" ${start} -1 value)
    string(APPEND values "const char* const Path_${name} = R\"path(${value})path\";\n")
    target_compile_definitions(${target} PRIVATE "${name}=::BrevaneTestPaths::Path_${name}")
  endforeach()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_paths.cpp)
  file(GENERATE OUTPUT ${generated} CONTENT
       "#include \"tests/support/test_paths.h\"\n\nnamespace BrevaneTestPaths {\n${values}}\n")
  target_sources(${target} PRIVATE ${generated})
  target_compile_options(${target} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/support/test_paths.h)
endfunction()
