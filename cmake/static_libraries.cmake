# Every shared library the game loads costs its start: the loader maps it and binds its symbols
# before main runs, and ICU alone (three libraries, thousands of bindings) took as long as the
# whole of sqlite3's own start. SQLite, ICU and pugixml therefore come in as the system's static
# archives where it has them, so their code is bound when the program is linked; the shared
# libraries stay the fallback. fmt and the C++ runtime stay shared: the window's module loads
# the C++ runtime anyway, and two copies of it in one process would not share their state.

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
