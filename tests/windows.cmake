# The unit tests of the Windows build, run through Wine by ctest (the toolchain's emulator).
# GoogleTest is built from the source that Debian's googletest package installs. Tests that
# start the POSIX build, use POSIX calls or preload the fault shim stay with the POSIX build;
# the end-to-end cases run against ardvex.exe from the POSIX test binary (scripts/windows.sh).
set(ARDVEX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source for the Windows build")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARDVEX_GTEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# (it names its targets GTest::gtest and GTest::gtest_main, as find_package does)

set(ARDVEX_POSIX_ONLY_TESTS
  consumers/consumers_test.cpp
  deps/golden_tree_test.cpp
  deps/makefile_test.cpp
  deps/read_ahead_test.cpp
  docs/guide_test.cpp
  docs/install_test.cpp
  docs/phony_make_test.cpp
  driver/run_test.cpp
  e2e/e2e_test.cpp
  e2e/engine_kill_test.cpp
  e2e/engine_spill_test.cpp
  exec/cpp_recipe_test.cpp
  exec/interrupt_test.cpp
  platform/host_services_test.cpp
  platform/init_test.cpp
  platform/posix_services_test.cpp
  platform/signals_test.cpp
  platform/spawn_test.cpp
  reliability/bounds_e2e_test.cpp
  reliability/fault_table_test.cpp
  reliability/makefile_commit_e2e_test.cpp
  reliability/temp_files_e2e_test.cpp)
list(TRANSFORM ARDVEX_POSIX_ONLY_TESTS PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
list(REMOVE_ITEM ARDVEX_UNIT_TESTS ${ARDVEX_POSIX_ONLY_TESTS})

# One Wine process per shard, rather than one per test: starting a process under Wine costs
# far more than most tests take.
set(ARDVEX_TEST_SHARDS 8 CACHE STRING "Shards of the Windows unit tests")
function(ardvex_windows_test_shards)
  math(EXPR last_shard "${ARDVEX_TEST_SHARDS} - 1")
  foreach(shard RANGE ${last_shard})
    add_test(NAME ardvex_tests_shard_${shard} COMMAND ardvex_tests)
    set_tests_properties(ardvex_tests_shard_${shard} PROPERTIES ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${ARDVEX_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endfunction()
