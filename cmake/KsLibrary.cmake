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

# Precompiled headers: one of each kind (the libraries', the tests'), made by
# the first target of that kind and reused by the next ones, whose compiler
# flags and definitions must be the same.
function(ks_precompile target kind)
  get_property(first GLOBAL PROPERTY KS_PCH_${kind})
  if(first)
    target_precompile_headers(${target} REUSE_FROM ${first})
  else()
    target_precompile_headers(${target} PRIVATE ${ARGN})
    set_property(GLOBAL PROPERTY KS_PCH_${kind} ${target})
  endif()
endfunction()

# Unity batches by weight. The preset's batches hold CMAKE_UNITY_BUILD_BATCH_SIZE
# files each, whatever the files; a target with heavy files has its batches
# made here instead (UNITY_BUILD_MODE GROUP): the target's C++ sources in
# their order, one whose path matches one of the regular expressions given
# counting KS_HEAVY_WEIGHT (or the weight an entry "<regex>=<weight>" gives
# it; the first entry that matches counts), a batch closed when the next file
# would pass the size. The groups are given at the end of the
# folder's CMakeLists.txt, so that the sources added later (generated
# interfaces) are batched too.
set(KS_HEAVY_WEIGHT 4 CACHE STRING "How many ordinary files a heavy file weighs in a unity batch")

function(ks_unity_groups target)
  set_property(TARGET ${target} APPEND PROPERTY KS_HEAVY_SOURCES ${ARGN})
  get_property(deferred TARGET ${target} PROPERTY KS_UNITY_GROUPS_DEFERRED)
  if(NOT deferred)
    set_property(TARGET ${target} PROPERTY KS_UNITY_GROUPS_DEFERRED ON)
    # A deferred call's arguments are read when it runs: the name goes in now.
    cmake_language(EVAL CODE "cmake_language(DEFER CALL _ks_unity_groups_apply [[${target}]])")
  endif()
endfunction()

function(_ks_unity_groups_apply target)
  get_target_property(size ${target} UNITY_BUILD_BATCH_SIZE)
  if(NOT size AND NOT size STREQUAL "0")
    set(size 8)  # CMake's own default
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(heavy ${target} KS_HEAVY_SOURCES)
  set(group 0)
  set(fill 0)
  foreach(s IN LISTS sources)
    get_filename_component(path "${s}" ABSOLUTE)
    get_filename_component(ext "${s}" LAST_EXT)
    if(NOT ext MATCHES "^\\.(cpp|cc|cxx)$")
      continue()
    endif()
    get_source_file_property(skip "${s}" SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    file(RELATIVE_PATH relative "${CMAKE_CURRENT_SOURCE_DIR}" "${path}")
    set(weight 1)
    foreach(entry IN LISTS heavy)
      # "<regex>=<weight>": a weight of its own; else KS_HEAVY_WEIGHT.
      if(entry MATCHES "^(.*)=([0-9]+)$")
        set(pattern "${CMAKE_MATCH_1}")
        set(poids ${CMAKE_MATCH_2})
      else()
        set(pattern "${entry}")
        set(poids ${KS_HEAVY_WEIGHT})
      endif()
      if(relative MATCHES "${pattern}")
        set(weight ${poids})
        break()
      endif()
    endforeach()
    math(EXPR next "${fill} + ${weight}")
    if(fill GREATER 0 AND next GREATER size AND size GREATER 0)  # 0: one batch
      math(EXPR group "${group} + 1")
      set(fill ${weight})
    else()
      set(fill ${next})
    endif()
    set_source_files_properties("${s}" PROPERTIES UNITY_GROUP ${group})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()

# ks_add_library(<name> SOURCES ... [ALONE ...] TESTS ... LIBS ... [TEST_LIBS ...]
#                [HEAVY <regex>...]
#                [INIT_HEADER <header> INIT <function> FIN <function>]
#                [GRAPHIQUE | DESSIN] [FONTCONFIG <file>])
# One library per area (static, shared with KS_SHARED_LIBS); its *_test.cpp files form one GoogleTest
# executable <name>_tests, registered with ctest in shards, whose main initialises the
# library (INIT, which initialises what the library builds on) before the
# tests and finalises it (FIN) after them. GRAPHIQUE: a screen library (Qt
# Widgets); its tests run inside a QApplication (offscreen under ctest), and it
# has no precompiled header (its few sources do not pay for one, and the
# Widgets flags would not match the shared ones). DESSIN: a library that draws
# without widgets (Qt Gui), as the server does: its tests run inside a
# QGuiApplication on the program's own dispatcher (offscreen under ctest and
# unless QT_QPA_PLATFORM says otherwise), without precompiled header for the
# same reason. FONTCONFIG: the fontconfig
# file its tests' main installs (FONTCONFIG_FILE) before the application is
# made, so that the tests measure texts in the same fonts on every machine.
# Memory: no compile step may need more than 2.5 GB (./ks runs one job per
# 2.5 GB of available memory). A unity batch's memory is about the sum of its
# files', so the files whose compile alone takes several hundred MB under the
# sanitizers are named apart: HEAVY holds regular expressions, and a source
# of the library or of its tests whose path (from the folder) matches one
# weighs KS_HEAVY_WEIGHT files of the preset's batch size (ks_unity_groups),
# or the weight of an entry written "<regex>=<weight>". ALONE
# lists sources compiled each alone, outside the batches: a file that
# includes most of the library's headers (a list of every table).
# scripts/mesurer_construction.py measures every step (scripts/README.md).
function(ks_add_library name)
  cmake_parse_arguments(KS "GRAPHIQUE;DESSIN" "INIT_HEADER;INIT;FIN;FONTCONFIG"
    "SOURCES;ALONE;TESTS;LIBS;TEST_LIBS;HEAVY" ${ARGN})
  if(KS_SHARED_LIBS)
    # Each shared library lists its own resource strings to core as it loads.
    set(module ${CMAKE_CURRENT_BINARY_DIR}/${name}_module.cpp)
    file(CONFIGURE OUTPUT ${module} @ONLY CONTENT [[
// Generated by ks_add_library: @name@'s resource strings, made known as it loads.
#include "core/objects/ModuleChainesRessources.h"
]])
    add_library(${name} SHARED ${KS_SOURCES} ${KS_ALONE} ${module})
    set_source_files_properties(${module} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    # No <name>_EXPORTS definition: it would differ between the libraries and
    # forbid them the one precompiled header they share.
    set_target_properties(${name} PROPERTIES DEFINE_SYMBOL "")
  else()
    add_library(${name} STATIC ${KS_SOURCES} ${KS_ALONE})
  endif()
  if(KS_ALONE)
    set_source_files_properties(${KS_ALONE} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(KS_HEAVY)
    ks_unity_groups(${name} ${KS_HEAVY})
  endif()
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${KS_LIBS})
  set(KS_SANS_PCH OFF)
  if(KS_GRAPHIQUE OR KS_DESSIN)
    set(KS_SANS_PCH ON)
  endif()
  if(NOT KS_SANS_PCH)
    ks_precompile(${name} LIBRARY ${PROJECT_SOURCE_DIR}/src/core/Pch.h)
  endif()
  if(KS_BUILD_TESTS AND KS_TESTS)
    if(NOT KS_INIT_HEADER)
      set(KS_INIT_HEADER core/Core.h)
      set(KS_INIT InitialiserCore)
      set(KS_FIN FinaliserCore)
    endif()
    # 0: a QCoreApplication, 1: a QApplication, 2: a QGuiApplication.
    set(KS_TEST_GRAPHIQUE 0)
    if(KS_GRAPHIQUE)
      set(KS_TEST_GRAPHIQUE 1)
    elseif(KS_DESSIN)
      set(KS_TEST_GRAPHIQUE 2)
    endif()
    set(KS_TEST_FONTCONFIG_LIGNE "")
    if(KS_FONTCONFIG)
      get_filename_component(fontconfig "${KS_FONTCONFIG}" ABSOLUTE)
      set(KS_TEST_FONTCONFIG_LIGNE "#define KS_TEST_FONTCONFIG \"${fontconfig}\"")
    endif()
    # The main names the library's initialisation in a generated file rather
    # than in definitions on the command line, which would differ from one
    # test executable to the next and forbid sharing the precompiled header.
    set(main ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests_main.cpp)
    file(CONFIGURE OUTPUT ${main} @ONLY CONTENT [[
// Generated by ks_add_library: the main of @name@_tests.
#define KS_TEST_INIT_HEADER "@KS_INIT_HEADER@"
#define KS_TEST_INIT @KS_INIT@
#define KS_TEST_FIN @KS_FIN@
#define KS_TEST_GRAPHIQUE @KS_TEST_GRAPHIQUE@
@KS_TEST_FONTCONFIG_LIGNE@
#include "core/testing/TestMain.cpp"
]])
    add_executable(${name}_tests ${KS_TESTS} ${main})
    if(KS_HEAVY)
      ks_unity_groups(${name}_tests ${KS_HEAVY})
    endif()
    target_link_libraries(${name}_tests PRIVATE ${name} ${KS_TEST_LIBS} GTest::gtest GTest::gmock)
    # The tests' precompiled header adds GoogleTest and how the tests print Qt
    # values (testing/Affichage.h, in every test file).
    if(NOT KS_SANS_PCH)
      ks_precompile(${name}_tests TESTS
        ${PROJECT_SOURCE_DIR}/src/core/Pch.h <gtest/gtest.h> ${PROJECT_SOURCE_DIR}/src/core/testing/Affichage.h)
    endif()
    if(CMAKE_DISABLE_PRECOMPILE_HEADERS OR KS_SANS_PCH)
      target_compile_options(${name}_tests PRIVATE -include ${PROJECT_SOURCE_DIR}/src/core/testing/Affichage.h)
    endif()
    ks_add_test_shards(${name}_tests ${KS_TESTS})
  endif()
endfunction()
