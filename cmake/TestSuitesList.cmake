# Run by ctest (TestSuites.cmake): lists the suites of BREVANE_SUITES_EXE, whenever the executable is
# newer than the list, into BREVANE_SUITES_LIST_FILE as one test per suite, and reads that list.
if(NOT EXISTS "${BREVANE_SUITES_EXE}")
  add_test(brevane_suites_missing_executable "${BREVANE_SUITES_EXE}")
  return()
endif()

if(NOT EXISTS "${BREVANE_SUITES_LIST_FILE}" OR "${BREVANE_SUITES_EXE}" IS_NEWER_THAN "${BREVANE_SUITES_LIST_FILE}")
  execute_process(COMMAND "${BREVANE_SUITES_EXE}" --gtest_list_tests
                  WORKING_DIRECTORY "${BREVANE_SUITES_WORKDIR}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 120)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "Listing the tests of ${BREVANE_SUITES_EXE} failed (${result}):\n${listing}\n${errors}")
  endif()
  set(content "")
  string(REPLACE "\n" ";" lines "${listing}")
  foreach(line IN LISTS lines)
    # A suite line starts in the first column and ends its name with a dot; a typed suite adds a
    # comment after it. The tests of the suite follow, indented.
    if(line MATCHES "^([^ #][^ ]*)\\.( .*)?$")
      set(suite "${CMAKE_MATCH_1}")
      set(name "${BREVANE_SUITES_PREFIX}${suite}")
      string(APPEND content
        "add_test([==[${name}]==]${BREVANE_SUITES_LAUNCHER} [==[${BREVANE_SUITES_EXE}]==] [==[--gtest_filter=${suite}.*]==] --gtest_color=no)\n"
        "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${BREVANE_SUITES_WORKDIR}]==])\n")
      if(BREVANE_SUITES_ENVIRONMENT)
        string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT \"${BREVANE_SUITES_ENVIRONMENT}\")\n")
      endif()
      if(BREVANE_SUITES_TIMEOUT)
        string(APPEND content "set_tests_properties([==[${name}]==] PROPERTIES TIMEOUT ${BREVANE_SUITES_TIMEOUT})\n")
      endif()
    endif()
  endforeach()
  file(WRITE "${BREVANE_SUITES_LIST_FILE}" "${content}")
endif()
include("${BREVANE_SUITES_LIST_FILE}")
