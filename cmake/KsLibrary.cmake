# ctest runs a test executable as a few shards (GoogleTest's GTEST_TOTAL_SHARDS
# and GTEST_SHARD_INDEX), one for every KS_TEST_FILES_PER_SHARD test files, so
# that starting a process is paid once per shard rather than once per test,
# and ctest -j still spreads the work. A failing shard's output names the
# failing tests; run one with <exe> --gtest_filter=Suite.Test.
set(KS_TEST_FILES_PER_SHARD 8 CACHE STRING "Test files per ctest entry of a test executable")

function(ks_add_test_shards target)
  list(LENGTH ARGN files)
  math(EXPR shards "(${files} + ${KS_TEST_FILES_PER_SHARD} - 1) / ${KS_TEST_FILES_PER_SHARD}")
  if(shards LESS 1)
    set(shards 1)
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    add_test(NAME ${target}/${index} COMMAND ${target})
    set_tests_properties(${target}/${index} PROPERTIES ENVIRONMENT
      "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# ks_add_library(<name> SOURCES ... TESTS ... LIBS ... [TEST_LIBS ...]
#                [INIT_HEADER <header> INIT <function> FIN <function>])
# One static library per area; its *_test.cpp files form one GoogleTest
# executable <name>_tests, registered with ctest in shards, whose main initialises the
# library (INIT, which initialises what the library builds on) before the
# tests and finalises it (FIN) after them.
function(ks_add_library name)
  cmake_parse_arguments(KS "" "INIT_HEADER;INIT;FIN" "SOURCES;TESTS;LIBS;TEST_LIBS" ${ARGN})
  add_library(${name} STATIC ${KS_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KS_LIBS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/core/Pch.h)
  if(KS_BUILD_TESTS AND KS_TESTS)
    if(NOT KS_INIT_HEADER)
      set(KS_INIT_HEADER core/Core.h)
      set(KS_INIT InitialiserCore)
      set(KS_FIN FinaliserCore)
    endif()
    add_executable(${name}_tests ${KS_TESTS} ${CMAKE_SOURCE_DIR}/src/core/testing/TestMain.cpp)
    target_compile_definitions(${name}_tests PRIVATE
      KS_TEST_INIT_HEADER="${KS_INIT_HEADER}" KS_TEST_INIT=${KS_INIT} KS_TEST_FIN=${KS_FIN})
    target_compile_options(${name}_tests PRIVATE -include ${CMAKE_SOURCE_DIR}/src/core/testing/Affichage.h)
    target_link_libraries(${name}_tests PRIVATE ${name} ${KS_TEST_LIBS} GTest::gtest GTest::gmock)
    target_precompile_headers(${name}_tests REUSE_FROM ${name})
    ks_add_test_shards(${name}_tests ${KS_TESTS})
  endif()
endfunction()
