# Warnings and sanitizers for every target of the project, applied through one interface target.
add_library(tri_options INTERFACE)
target_compile_options(tri_options INTERFACE -Wall -Wextra -Wpedantic)
target_include_directories(tri_options INTERFACE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR})

if(TRI_SANITIZE)
  target_compile_options(tri_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tri_options INTERFACE -fsanitize=address,undefined)
endif()

# tri_add_library(name SOURCES...): one static library for one folder.
function(tri_add_library name)
  add_library(${name} STATIC ${ARGN})
  target_link_libraries(${name} PUBLIC tri_options)
endfunction()

# tri_add_test(name SOURCES... LIBS ...): one GoogleTest binary, registered with ctest. A folder
# whose list of sources is still empty makes no binary.
function(tri_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SOURCES)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} tri_test_support GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "TRI_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()
