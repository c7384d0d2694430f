# The game's subsystems: one static library per folder (`vesk_<folder>`),
# and `vesk`, the aggregate that programs and tests link.
#
# Each folder lists its sources in sources.cmake files (sources.cmake,
# sources-<area>.cmake) that append to VESK_SOURCES, the libraries those
# sources need to VESK_DEPS, and private ones to VESK_PRIVATE_DEPS.

set(VESK_SUBSYSTEMS)

# vesk_add_subsystem(folder [NEEDS subsystem ...] [DEPS target ...]
#                    [REGISTRARS source ...])
# Makes `vesk_<folder>` from the folder's source lists. NEEDS names the
# subsystems (folders) whose parts this one builds on; DEPS other targets
# (engine, lan, ...). REGISTRARS are the folder's sources (file names
# relative to the folder) whose static initialisers register something (an
# asset class, a start-up hook): they go into `vesk_<folder>_registrars`,
# which `vesk` links whole, since the linker would drop an archive member
# that nothing references by symbol.
function(vesk_add_subsystem folder)
  cmake_parse_arguments(ARG "" "" "NEEDS;DEPS;REGISTRARS" ${ARGN})
  set(VESK_SOURCES)
  set(VESK_DEPS)
  set(VESK_PRIVATE_DEPS)
  file(GLOB _lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/sources*.cmake)
  list(SORT _lists)
  foreach(_list IN LISTS _lists)
    include(${_list})
  endforeach()
  set(_registrars)
  foreach(_source IN LISTS ARG_REGISTRARS)
    set(_path ${PROJECT_SOURCE_DIR}/${folder}/${_source})
    if(NOT _path IN_LIST VESK_SOURCES)
      message(FATAL_ERROR "${folder}: registrar ${_source} is not among the folder's sources")
    endif()
    list(REMOVE_ITEM VESK_SOURCES ${_path})
    list(APPEND _registrars ${_path})
  endforeach()
  set(_needs)
  foreach(_subsystem IN LISTS ARG_NEEDS)
    list(APPEND _needs vesk_${_subsystem})
  endforeach()
  vesk_add_library(vesk_${folder} SOURCES ${VESK_SOURCES} DEPS ${_needs} ${ARG_DEPS} ${VESK_DEPS}
                   PRIVATE_DEPS ${VESK_PRIVATE_DEPS})
  # Cycles among the subsystems (see vesk_subsystem_calls_up) need more than
  # the default two scans of the cycle's archives at the final link.
  set_target_properties(vesk_${folder} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
  if(_registrars)
    vesk_add_library(vesk_${folder}_registrars SOURCES ${_registrars} DEPS vesk_${folder}
                     PRIVATE_DEPS ${VESK_PRIVATE_DEPS})
    set_property(GLOBAL APPEND PROPERTY VESK_REGISTRAR_LIBRARIES vesk_${folder}_registrars)
  endif()
  set(VESK_SUBSYSTEMS ${VESK_SUBSYSTEMS} ${folder} PARENT_SCOPE)
endfunction()

# vesk_subsystem_calls_up(folder subsystem ...)
# `folder` calls into subsystems built after it, because its parts do; the
# caller says why in a comment. The link becomes a cycle of static
# libraries, which the final link resolves by scanning them again.
function(vesk_subsystem_calls_up folder)
  foreach(_subsystem IN LISTS ARGN)
    target_link_libraries(vesk_${folder} PUBLIC vesk_${_subsystem})
  endforeach()
endfunction()

# vesk_add_aggregate(): `vesk`, every subsystem library, the registrars
# whole; and, for the include check (tests/layers), the file
# subsystem-links.cmake in the build folder that says which folders each
# subsystem folder links directly.
function(vesk_add_aggregate)
  get_property(_registrars GLOBAL PROPERTY VESK_REGISTRAR_LIBRARIES)
  add_library(vesk INTERFACE)
  foreach(_library IN LISTS _registrars)
    target_link_libraries(vesk INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${_library}>")
  endforeach()
  set(_text "# Written at configure time: the folders each subsystem folder links directly.\n")
  foreach(_folder IN LISTS VESK_SUBSYSTEMS)
    target_link_libraries(vesk INTERFACE vesk_${_folder})
    get_target_property(_links vesk_${_folder} LINK_LIBRARIES)
    set(_linked)
    foreach(_link IN LISTS _links)
      if(_link MATCHES "^vesk_(.+)$" AND CMAKE_MATCH_1 IN_LIST VESK_SUBSYSTEMS)
        list(APPEND _linked ${CMAKE_MATCH_1})
      elseif(_link MATCHES "^(engine|lan)(_.+)?$")
        list(APPEND _linked ${CMAKE_MATCH_1})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES _linked)
    string(APPEND _text "set(VESK_LINKS_${_folder} ${_linked})\n")
  endforeach()
  string(APPEND _text "set(VESK_SUBSYSTEMS ${VESK_SUBSYSTEMS})\n")
  file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/subsystem-links.cmake CONTENT "${_text}" @ONLY)
endfunction()
