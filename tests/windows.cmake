# The unit tests of the Windows build, run through Wine by ctest (the toolchain's emulator).
# GoogleTest is built from the source that Debian's googletest package installs. Tests that
# start the POSIX build, use POSIX calls or preload the fault shim stay with the POSIX build;
# the end-to-end cases run against ardvex.exe from the POSIX test binary (scripts/windows.sh).
set(ARDVEX_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source for the Windows build")
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${ARDVEX_GTEST_SOURCE} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB_RECURSE ARDVEX_UNIT_TESTS CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
set(ARDVEX_POSIX_ONLY_TESTS
  consumers/consumers_test.cpp
  deps/golden_tree_test.cpp
  deps/makefile_test.cpp
  docs/guide_test.cpp
  docs/install_test.cpp
  docs/phony_make_test.cpp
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

file(GLOB ARDVEX_TEST_SUPPORT CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/support/*.cpp)
add_executable(ardvex_tests ${ARDVEX_UNIT_TESTS} ${ARDVEX_TEST_SUPPORT})
target_include_directories(ardvex_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(ardvex_tests PRIVATE ardvex_lib gtest gtest_main)
target_compile_definitions(ardvex_tests PRIVATE
  ARDVEX_BINARY="$<TARGET_FILE:ardvex>"
  ARDVEX_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
add_dependencies(ardvex_tests ardvex)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(ardvex_tests PRIVATE -Wno-restrict)
endif()

# One Wine process per shard, rather than one per test: starting a process under Wine costs
# far more than most tests take.
set(ARDVEX_TEST_SHARDS 8 CACHE STRING "Shards of the Windows unit tests")
math(EXPR last_shard "${ARDVEX_TEST_SHARDS} - 1")
foreach(shard RANGE ${last_shard})
  add_test(NAME ardvex_tests_shard_${shard} COMMAND ardvex_tests)
  set_tests_properties(ardvex_tests_shard_${shard} PROPERTIES ENVIRONMENT
    "GTEST_TOTAL_SHARDS=${ARDVEX_TEST_SHARDS};GTEST_SHARD_INDEX=${shard}")
endforeach()
