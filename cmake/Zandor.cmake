# Helpers shared by every folder's CMakeLists.txt.

set(ZANDOR_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
# GCC 12 reports false positives inside the standard library once it inlines std::string at -O2 and above.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND ZANDOR_WARNINGS -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
endif()

if(ZANDOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ZANDOR_FUZZ needs clang (libFuzzer): configure with CXX=clang++ CC=clang")
  endif()
  # Every library the fuzz targets link is instrumented for the fuzzer's coverage and checked by the
  # sanitizers. Warnings are the GCC test build's gate; here they must not stop a fuzzing run. Clang 14
  # cannot emit the function-type check in coroutines that also carry the fuzzer's coverage, so that one
  # check is left out.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
                      -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  set(ZANDOR_WARNINGS -Wall -Wextra -Wno-missing-field-initializers)
elseif(ZANDOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# zandor_library(NAME SOURCES a.cpp b.cpp DEPS other_lib ... [PRIVATE_DEPS ...])
# One library per folder; headers are included from the repository root ("engine/core/GameObject.h").
function(zandor_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE ${ZANDOR_WARNINGS})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# zandor_test(NAME SOURCES a_test.cpp ... DEPS lib ... [LABELS display])
# One GoogleTest executable per subsystem folder, registered with CTest test by test.
find_package(GTest QUIET)
function(zandor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE ${ZANDOR_WARNINGS})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${ARG_LABELS}")
endfunction()
