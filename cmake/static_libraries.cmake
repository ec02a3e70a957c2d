# Every shared library the game loads costs its start: the loader maps it and binds its symbols
# before main runs, and ICU alone (three libraries, thousands of bindings) took as long as the
# whole of sqlite3's own start. SQLite, ICU and pugixml therefore come in as the system's static
# archives where it has them, so their code is bound when the program is linked; the shared
# libraries stay the fallback. fmt's compiled part is built here from its headers (tri_fmt), and
# the game's executable carries the C++ runtime as well (app/CMakeLists.txt): those two shared
# libraries took a third of a console start before main.

# Points an imported target at static archives instead of its shared libraries, when every one
# of `archives` is found; `extra` are the system libraries the archives need. The global
# property TRI_STATIC_ARCHIVES lists the archives so used.
function(tri_use_static_archives target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "ARCHIVES;EXTRA")
  set(paths)
  foreach(name IN LISTS ARG_ARCHIVES)
    find_library(TRI_STATIC_${name} NAMES lib${name}.a NO_CACHE)
    if(NOT TRI_STATIC_${name})
      message(STATUS "${target}: no lib${name}.a, linking the shared library")
      return()
    endif()
    list(APPEND paths ${TRI_STATIC_${name}})
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TRI_STATIC_ARCHIVES ${ARG_ARCHIVES})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set_property(TARGET ${target} PROPERTY INTERFACE_LINK_LIBRARIES ${paths} ${ARG_EXTRA})
  else()
    list(POP_FRONT paths location)
    set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${location}
                                               INTERFACE_LINK_LIBRARIES "${paths};${ARG_EXTRA}")
    get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
    foreach(configuration IN LISTS configurations)
      set_property(TARGET ${target} PROPERTY IMPORTED_LOCATION_${configuration} ${location})
    endforeach()
  endif()
endfunction()

tri_use_static_archives(SQLite::SQLite3 ARCHIVES sqlite3 EXTRA Threads::Threads m ${CMAKE_DL_LIBS})
tri_use_static_archives(PkgConfig::ICU ARCHIVES icui18n icuuc icudata EXTRA Threads::Threads m ${CMAKE_DL_LIBS})
if(TARGET pugixml::static)
  set_property(TARGET pugixml::pugixml PROPERTY INTERFACE_LINK_LIBRARIES pugixml::static)
  set_property(GLOBAL APPEND PROPERTY TRI_STATIC_ARCHIVES pugixml)
endif()
# OpenSSL hashes the backend's passwords and carries the network transport's TLS; statically,
# its two libraries cost the start nothing until they are used.
tri_use_static_archives(OpenSSL::Crypto ARCHIVES crypto EXTRA Threads::Threads ${CMAKE_DL_LIBS})
tri_use_static_archives(OpenSSL::SSL ARCHIVES ssl crypto EXTRA Threads::Threads ${CMAKE_DL_LIBS})

# fmt's compiled part, from the system's fmt headers: Debian ships it as a shared library only.
# Every target of the project links this in place of fmt::fmt.
add_library(tri_fmt STATIC ${CMAKE_CURRENT_LIST_DIR}/fmt_library.cpp)
target_include_directories(tri_fmt SYSTEM PUBLIC $<TARGET_PROPERTY:fmt::fmt,INTERFACE_INCLUDE_DIRECTORIES>)
target_link_libraries(tri_fmt PRIVATE tri_options)
set_target_properties(tri_fmt PROPERTIES POSITION_INDEPENDENT_CODE ON UNITY_BUILD OFF)
set_property(GLOBAL APPEND PROPERTY TRI_STATIC_ARCHIVES fmt)

# The C++ runtime's archive, for the game's executable to carry (app/CMakeLists.txt): the shared
# runtime cost the start a tenth of its time before main. The sanitizers' runtimes expect the
# shared C++ runtime, so their builds keep it.
set(TRI_START_CARRIES_THE_CXX_RUNTIME OFF)
if(NOT TRI_SANITIZE AND NOT TRI_FUZZ AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++.a OUTPUT_VARIABLE TRI_STATIC_CXX_RUNTIME
                  OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${TRI_STATIC_CXX_RUNTIME}" AND EXISTS "${TRI_STATIC_CXX_RUNTIME}")
    set(TRI_START_CARRIES_THE_CXX_RUNTIME ON)
    set_property(GLOBAL APPEND PROPERTY TRI_STATIC_ARCHIVES stdc++)
  else()
    message(STATUS "triathlon: no libstdc++.a, linking the shared C++ runtime")
  endif()
endif()
