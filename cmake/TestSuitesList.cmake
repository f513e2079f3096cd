# Run by ctest (TestSuites.cmake): lists the suites of BREVANE_SUITES_EXE, whenever the executable or
# the settings of its entries are newer than the list, into BREVANE_SUITES_LIST_FILE as one test per
# suite (one per test for the suites matching BREVANE_SUITES_CASE_ENTRIES), and reads that list.
if(NOT EXISTS "${BREVANE_SUITES_EXE}")
  add_test(brevane_suites_missing_executable "${BREVANE_SUITES_EXE}")
  return()
endif()

# One ctest entry running the tests that FILTER selects.
function(brevane_suite_entry name filter)
  string(APPEND content
    "add_test([==[${name}]==]${BREVANE_SUITES_LAUNCHER} [==[${BREVANE_SUITES_EXE}]==] [==[--gtest_filter=${filter}]==] --gtest_color=no)\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${BREVANE_SUITES_WORKDIR}]==])\n")
  if(BREVANE_SUITES_ENVIRONMENT)
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT \"${BREVANE_SUITES_ENVIRONMENT}\")\n")
  endif()
  if(BREVANE_SUITES_WIDE_ENTRIES AND name MATCHES "${BREVANE_SUITES_WIDE_ENTRIES}")
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES PROCESSORS 8)\n")
  endif()
  if(BREVANE_SUITES_TIMEOUT)
    string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${BREVANE_SUITES_TIMEOUT})\n")
  endif()
  set(content "${content}" PARENT_SCOPE)
endfunction()

if(NOT EXISTS "${BREVANE_SUITES_LIST_FILE}" OR "${BREVANE_SUITES_EXE}" IS_NEWER_THAN "${BREVANE_SUITES_LIST_FILE}"
   OR "${BREVANE_SUITES_INCLUDE_FILE}" IS_NEWER_THAN "${BREVANE_SUITES_LIST_FILE}")
  execute_process(COMMAND "${BREVANE_SUITES_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${BREVANE_SUITES_WORKDIR}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${BREVANE_SUITES_EXE} failed (${result}):\n${listing}\n${errors}")
  endif()
  set(content "")
  set(suite "")
  set(by_case FALSE)
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite line starts in the first column and ends its name with a dot; a typed suite adds a
    # comment after it. The tests of the suite follow, indented, a parameterised one with a comment.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(by_case FALSE)
      if(BREVANE_SUITES_CASE_ENTRIES AND suite MATCHES "${BREVANE_SUITES_CASE_ENTRIES}")
        set(by_case TRUE)
      else()
        brevane_suite_entry("${BREVANE_SUITES_PREFIX}${suite}" "${suite}.*")
      endif()
    elseif(by_case AND line MATCHES "^  ([^ #][^ ]*)( .*)?$")
      brevane_suite_entry("${BREVANE_SUITES_PREFIX}${suite}.${CMAKE_MATCH_1}" "${suite}.${CMAKE_MATCH_1}")
    endif()
  endforeach()
  file(WRITE "${BREVANE_SUITES_LIST_FILE}" "${content}")
endif()
include("${BREVANE_SUITES_LIST_FILE}")
