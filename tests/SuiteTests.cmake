# Read by ctest (through the directory's TEST_INCLUDE_FILES): one test per GoogleTest suite of
# `program`, its tests run in one process. Under the sanitizers a test process costs about a
# quarter of a second before and after its test (loading, the leak scan), more than most unit
# tests take; a suite's tests share a fixture and do not depend on each other's order.
# Set by the including file: program, working_dir, test_env, test_env_modification.
# One test of a suite: <program> --gtest_filter=Suite.Test
if(NOT EXISTS "${program}")
  add_test("${program}_NOT_BUILT" "${program}")
  return()
endif()
execute_process(COMMAND "${program}" --gtest_list_tests
  WORKING_DIRECTORY "${working_dir}"
  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result TIMEOUT 60)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${program} --gtest_list_tests failed (${result}):\n${listing}\n${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(suites "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([^ ][^ ]*)\\.( .*)?$")
    set(suite "${CMAKE_MATCH_1}")
    list(APPEND suites "${suite}")
    set(count_${suite} 0)
  elseif(line MATCHES "^  [^ ]" AND DEFINED suite)
    math(EXPR count_${suite} "${count_${suite}} + 1")
  endif()
endforeach()
foreach(suite IN LISTS suites)
  add_test("${suite}" "${program}" "--gtest_filter=${suite}.*")
  # Larger suites start first, so that no long one is left running alone at the end.
  set_tests_properties("${suite}" PROPERTIES
    WORKING_DIRECTORY "${working_dir}"
    ENVIRONMENT "${test_env}"
    ENVIRONMENT_MODIFICATION "${test_env_modification}"
    COST "${count_${suite}}")
endforeach()
