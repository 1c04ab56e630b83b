# ks_add_library(<name> SOURCES ... TESTS ... LIBS ...)
# One static library per area; its *_test.cpp files form one GoogleTest
# executable <name>_tests, registered with ctest.
function(ks_add_library name)
  cmake_parse_arguments(KS "" "" "SOURCES;TESTS;LIBS" ${ARGN})
  add_library(${name} STATIC ${KS_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KS_LIBS})
  target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/src/core/Pch.h)
  if(KS_BUILD_TESTS AND KS_TESTS)
    add_executable(${name}_tests ${KS_TESTS})
    target_link_libraries(${name}_tests PRIVATE ${name} ks_testmain GTest::gtest GTest::gmock)
    target_precompile_headers(${name}_tests REUSE_FROM ${name})
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
                         PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
endfunction()
