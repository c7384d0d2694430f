# cmake -DSOURCE_DIR=<tree> -DLINKS=<subsystem-links.cmake> -P CheckSubsystemIncludes.cmake
#
# Fails when a source of a subsystem folder includes a header of another
# top-level folder of the tree that the folder's library does not link
# directly. LINKS sets VESK_SUBSYSTEMS and, per folder, VESK_LINKS_<folder>
# (written at configure time from the build's own link graph).

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT LINKS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<tree> -DLINKS=<file> -P CheckSubsystemIncludes.cmake")
endif()
include(${LINKS})

# Every top-level folder of the tree is a place an include may point to.
file(GLOB _entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
set(_folders)
foreach(_entry IN LISTS _entries)
  if(IS_DIRECTORY ${SOURCE_DIR}/${_entry} AND NOT _entry MATCHES "^\\.")
    list(APPEND _folders ${_entry})
  endif()
endforeach()

set(_checked 0)
set(_faults)
foreach(_folder IN LISTS VESK_SUBSYSTEMS)
  set(_allowed ${_folder} ${VESK_LINKS_${_folder}})
  file(GLOB_RECURSE _sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${_folder}/*.h ${SOURCE_DIR}/${_folder}/*.hpp ${SOURCE_DIR}/${_folder}/*.cpp)
  list(SORT _sources)
  foreach(_source IN LISTS _sources)
    file(STRINGS ${SOURCE_DIR}/${_source} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(_line IN LISTS _includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" _target "${_line}")
      math(EXPR _checked "${_checked} + 1")
      if(_target IN_LIST _folders AND NOT _target IN_LIST _allowed)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" _header "${_line}")
        list(APPEND _faults "${_source} includes ${_header}, but ${_folder} does not link ${_target}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(LENGTH _faults _count)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "${_count} include(s) of subsystems not linked:\n  ${_text}\n"
          "Link the subsystem in the top-level CMakeLists.txt (with its reason, when it is "
          "a call up the order of building) or drop the include.")
endif()
if(_checked EQUAL 0)
  message(FATAL_ERROR "no includes found under ${SOURCE_DIR}: wrong tree?")
endif()
message(STATUS "${_checked} includes of the subsystem folders checked against their links")
