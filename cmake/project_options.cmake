# Warnings and sanitizers for every target of the project, applied through one interface target.
add_library(tri_options INTERFACE)
target_compile_options(tri_options INTERFACE -Wall -Wextra -Wpedantic)
# The optimised build (the default) keeps line tables only: backtraces and breakpoints by file
# and line work, and the build takes a third less time than with full debug information, which
# the Debug build keeps.
target_compile_options(tri_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-g1>)
target_include_directories(tri_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})

# GCC collects its garbage whenever its heap has grown past a threshold: 128 MB at first, then the
# heap's size again. A unity batch reaches 700 to 900 MB, and the collections took a fifth of its
# compile time while giving back little; with a first threshold of 1 GB a batch compiles without
# one, in about a sixth more memory.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(tri_options INTERFACE --param=ggc-min-heapsize=1048576)
endif()

# The tests' own sources are drivers: what they test is in the libraries, compiled as above. They
# compile for debugging (-Og), which takes a third less time than -O2.
add_library(tri_test_options INTERFACE)
target_link_libraries(tri_test_options INTERFACE tri_options)
target_compile_options(tri_test_options INTERFACE $<$<CONFIG:RelWithDebInfo>:-Og>)

# LLVM's linker, where the compiler can use it, links the test programs in less than half the
# time of the default one.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld TRI_HAVE_LLD)
if(TRI_HAVE_LLD)
  target_link_options(tri_options INTERFACE -fuse-ld=lld)
endif()

# The fuzz build (clang only): every library records the coverage libFuzzer steers by, under
# AddressSanitizer and UndefinedBehaviorSanitizer.
option(TRI_FUZZ "Instrument every target for the fuzz targets of tests/fuzz (clang)" OFF)
if(TRI_FUZZ)
  target_compile_options(tri_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                         -fno-sanitize-recover=undefined)
  target_link_options(tri_options INTERFACE -fsanitize=address,undefined)
endif()

if(TRI_SANITIZE)
  target_compile_options(tri_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tri_options INTERFACE -fsanitize=address,undefined)
endif()

# Unity builds: every target compiles its sources in batches, one translation unit per batch, so
# the headers and the templates they instantiate are compiled once per batch rather than once per
# source. Helpers in a source's anonymous namespace therefore need names of their own within
# their target. A test source takes about twice as long as a library source, so the tests' batches
# are half the size: the longest batches of either kind take about as long.
option(TRI_UNITY_BUILD "Compile each target's sources in batches" ON)
set(TRI_UNITY_BATCH_SIZE 24 CACHE STRING "Most sources in a unity batch of a library or program")
set(TRI_TEST_UNITY_BATCH_SIZE 12 CACHE STRING "Most sources in a unity batch of a test program")
if(TRI_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${TRI_UNITY_BATCH_SIZE})
endif()

# tri_even_unity_batches(dir): evens out the unity batches of every target under dir, once their
# sources are all known. A target of n sources in batches of at most b gets the same ceil(n / b)
# batches, of nearly equal size, rather than full ones and a short last one: its longest compile
# is then as short as that number of batches allows.
function(tri_even_unity_batches dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(unity ${target} UNITY_BUILD)
    get_target_property(most ${target} UNITY_BUILD_BATCH_SIZE)
    if(NOT unity OR NOT most)
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    set(count 0)
    foreach(source ${sources})
      get_source_file_property(skip ${source} TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
      if(source MATCHES "\\.cpp$" AND NOT skip)
        math(EXPR count "${count} + 1")
      endif()
    endforeach()
    if(count GREATER most)
      math(EXPR batches "(${count} + ${most} - 1) / ${most}")
      math(EXPR size "(${count} + ${batches} - 1) / ${batches}")
      set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${size})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    tri_even_unity_batches(${subdir})
  endforeach()
endfunction()

# The libraries' precompiled header: the standard library and the JSON library, which nearly
# every source of the game and the backend reaches through its headers. Only outside headers go
# in, so no source sees a declaration of the project that it does not include itself.
add_library(tri_library_pch STATIC ${PROJECT_SOURCE_DIR}/cmake/library_pch.cpp)
target_link_libraries(tri_library_pch PUBLIC tri_options nlohmann_json::nlohmann_json)
target_precompile_headers(tri_library_pch PRIVATE
  <algorithm> <array> <chrono> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <unordered_map> <utility> <vector> <nlohmann/json.hpp>)

# tri_add_library(name SOURCES...): one static library for one folder, compiled with the
# libraries' precompiled header.
function(tri_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC tri_options)
  target_precompile_headers(${name} REUSE_FROM tri_library_pch)
endfunction()

# ccache compiles sources with a precompiled header only when told that its checks of macros
# and time stamps may be relaxed for it.
if(CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()

# tri_add_test(name SOURCES... LIBS ...): one GoogleTest binary, registered with ctest. A folder
# whose list of sources is still empty makes no binary. Every test program compiles with the one
# precompiled header of the test framework, the JSON library and fmt (tests/support), so none of
# its sources parses them again.
function(tri_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD_BATCH_SIZE ${TRI_TEST_UNITY_BATCH_SIZE})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tri_test_support GTest::gtest GTest::gmock GTest::gtest_main
                        nlohmann_json::nlohmann_json tri_fmt)
  target_precompile_headers(${name} REUSE_FROM tri_test_pch)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TRI_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
