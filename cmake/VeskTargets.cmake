# One place that says how every target of the project is built, so no target
# repeats another's flags.

# Flags every target of ours gets: warnings, and the sanitizers when asked for.
function(vesk_apply_standard target)
  target_compile_features(${target} PUBLIC cxx_std_20)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
                         -Wno-missing-field-initializers
                         $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
  # g++ 12 at -O2 reports -Wrestrict inside libstdc++'s own string code (a
  # false positive of that release); off there only, so a real one stands out.
  target_compile_options(${target} PRIVATE
                         $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_GREATER_EQUAL:$<CXX_COMPILER_VERSION>,12>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)
  if(VESK_SANITIZE)
    target_compile_options(${target} PUBLIC -fsanitize=address,undefined
                           -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    # clang 14 cannot emit the function-type check for coroutine frames
    # ("Cannot represent a difference across sections"); the fuzz build is
    # the only clang build and loses just that one check.
    target_compile_options(${target} PUBLIC $<$<CXX_COMPILER_ID:Clang>:-fno-sanitize=function>)
  endif()
endfunction()

# vesk_add_library(name SOURCES a.cpp b.cpp ... [DEPS x y ...] [PRIVATE_DEPS ...])
# A static library whose headers are found from the repository root
# ("engine/core/GameObject.h"). With no sources it becomes an interface target.
function(vesk_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SOURCES)
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
    vesk_apply_standard(${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# vesk_add_test(name SOURCES ... DEPS ... [TIMEOUT s] [ENVIRONMENT_MODIFICATION m]):
# one GoogleTest executable whose cases ctest lists one by one. TIMEOUT is
# each case's limit in seconds (120 by default); ENVIRONMENT_MODIFICATION is
# one ctest environment change ("NAME=set:value") for every case.
function(vesk_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;ENVIRONMENT_MODIFICATION" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  vesk_apply_standard(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  set(_vesk_extra_properties)
  if(ARG_ENVIRONMENT_MODIFICATION)
    set(_vesk_extra_properties ENVIRONMENT_MODIFICATION "${ARG_ENVIRONMENT_MODIFICATION}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${name}."
                       PROPERTIES TIMEOUT ${ARG_TIMEOUT}
                       ENVIRONMENT "VESK_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
                       ${_vesk_extra_properties})
endfunction()

# vesk_add_bench(name SOURCES ... DEPS ...): a Google Benchmark program.
function(vesk_add_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  vesk_apply_standard(${name})
endfunction()

# vesk_add_fuzz(name SOURCES ... DEPS ...): a libFuzzer target (clang only).
function(vesk_add_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  vesk_apply_standard(${name})
  add_dependencies(fuzz_all ${name})
endfunction()

# Adds every direct subfolder of the current folder that has a CMakeLists.txt,
# in name order, so a new module is picked up by creating its folder.
macro(vesk_add_subdirectories)
  file(GLOB _vesk_children LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _vesk_children)
  foreach(_vesk_child IN LISTS _vesk_children)
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_vesk_child}
       AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_vesk_child}/CMakeLists.txt)
      add_subdirectory(${_vesk_child})
    endif()
  endforeach()
endmacro()
